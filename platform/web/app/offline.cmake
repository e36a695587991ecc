# Writes the site's service worker: the template with the list of every file of this build
# (name, SHA-256, size, whether every page needs it) and a build version made from that list, so a
# new build is a new worker with a cache of its own.
#   cmake -DSITE=DIR -DTEMPLATE=sw.js.in -DCORE="name|name|..." -P offline.cmake
cmake_minimum_required(VERSION 3.16)
string(REPLACE "|" ";" core "${CORE}")
file(GLOB_RECURSE names RELATIVE "${SITE}" "${SITE}/*")
list(SORT names)
set(list_text "")
set(digest_input "")
foreach(name IN LISTS names)
  # The worker itself, hidden files and precompressed copies (a server's way of sending the
  # same bytes) are not files of their own.
  if(name STREQUAL "sw.js" OR name MATCHES "(^|/)\\." OR name MATCHES "\\.(gz|br)$")
    continue()
  endif()
  file(SHA256 "${SITE}/${name}" hash)
  file(SIZE "${SITE}/${name}" size)
  if(name IN_LIST core)
    set(is_core true)
  else()
    set(is_core false)
  endif()
  string(APPEND list_text "    { \"name\": \"${name}\", \"sha256\": \"${hash}\", \"size\": ${size}, \"core\": ${is_core} },\n")
  string(APPEND digest_input "${name} ${hash}\n")
endforeach()
foreach(name IN LISTS core)
  if(NOT EXISTS "${SITE}/${name}")
    message(FATAL_ERROR "offline.cmake: the site has no ${name}")
  endif()
endforeach()
string(REGEX REPLACE ",\n$" "\n" TRIMORA_OFFLINE_FILES "${list_text}")
string(SHA256 version "${digest_input}")
string(SUBSTRING "${version}" 0 16 TRIMORA_OFFLINE_VERSION)
# configure_file leaves sw.js alone when nothing changed.
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
