// Draws a draw list exported by render_bench with Skia's CPU raster backend (through
// @napi-rs/canvas) and prints the milliseconds per frame as one JSON line.
// Usage: node draw_list.mjs DIR   (DIR holds list.json and the textures as raw RGBA files)
import { createCanvas } from '@napi-rs/canvas'
import { readFileSync } from 'node:fs'
import { join } from 'node:path'

const dir = process.argv[2]
const list = JSON.parse(readFileSync(join(dir, 'list.json'), 'utf8'))
const { width, height } = list

// Textures arrive premultiplied; a canvas takes straight alpha. Tinted copies are made once,
// before timing, as an application would cache them.
const images = new Map()
function image(index, tint) {
  const key = `${index}:${tint[0]},${tint[1]},${tint[2]}`
  if (images.has(key)) return images.get(key)
  const t = list.textures[index]
  const raw = readFileSync(join(dir, t.file))
  const canvas = createCanvas(t.width, t.height)
  const ctx = canvas.getContext('2d')
  const data = ctx.createImageData(t.width, t.height)
  for (let i = 0; i < raw.length; i += 4) {
    const a = raw[i + 3]
    for (let c = 0; c < 3; ++c) data.data[i + c] = a ? Math.min(255, Math.round((raw[i + c] * 255) / a) * tint[c] / 255) : 0
    data.data[i + 3] = a
  }
  ctx.putImageData(data, 0, 0)
  images.set(key, canvas)
  return canvas
}

const target = createCanvas(width, height)
const ctx = target.getContext('2d')
const quads = list.quads.map((q) => ({ ...q, image: image(q.texture, q.color) }))

function drawFrame() {
  ctx.setTransform(1, 0, 0, 1, 0, 0)
  ctx.globalCompositeOperation = 'source-over'
  ctx.globalAlpha = 1
  ctx.fillStyle = '#000'
  ctx.fillRect(0, 0, width, height)
  for (const q of quads) {
    const [a, b, c, d, tx, ty] = q.transform
    const [w, h] = q.size
    // Node space (y up) to the canvas (y down), then the image's top row at the node's top.
    ctx.setTransform(a, -b, c, -d, tx, height - ty)
    ctx.translate(0, h)
    ctx.scale(1, -1)
    if (q.flipX) { ctx.translate(w, 0); ctx.scale(-1, 1) }
    if (q.flipY) { ctx.translate(0, h); ctx.scale(1, -1) }
    ctx.globalAlpha = q.color[3] / 255
    ctx.globalCompositeOperation = q.additive ? 'lighter' : 'source-over'
    const [sx, sy, sw, sh] = q.rect
    ctx.drawImage(q.image, sx, sy, sw, sh, 0, 0, w, h)
  }
}

function msPerFrame(smoothing) {
  ctx.imageSmoothingEnabled = smoothing
  for (let i = 0; i < 3; ++i) drawFrame()
  const rounds = []
  for (let r = 0; r < 5; ++r) {
    const frames = 20
    const start = process.hrtime.bigint()
    for (let i = 0; i < frames; ++i) drawFrame()
    ctx.getImageData(0, 0, 1, 1)  // the drawing is finished, not just queued
    rounds.push(Number(process.hrtime.bigint() - start) / 1e6 / frames)
  }
  rounds.sort((x, y) => x - y)
  return rounds[2]
}

const filtered = msPerFrame(true)
const nearest = msPerFrame(false)
if (process.env.TRIMORA_BENCH_FRAMES) {
  ctx.imageSmoothingEnabled = true
  drawFrame()
  const { writeFileSync } = await import('node:fs')
  writeFileSync(join(process.env.TRIMORA_BENCH_FRAMES, `render_bench_skia_${list.name}.png`), target.toBuffer('image/png'))
}
console.log(JSON.stringify({ filtered, nearest }))
