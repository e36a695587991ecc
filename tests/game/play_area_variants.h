#pragma once
// The four play-area variants with their character records, for tests run over all of them.
#include <gtest/gtest.h>

#include <string>

#include "playarea/CharacterRecord.h"
#include "playarea/PlayArea.h"

namespace {

struct Variant {
    const CharacterRecord* record;
    engine::Ptr<engine::Scene> (*scene)();
};

const Variant kVariants[] = {
    {&kCharacter1, &playarea_charcater1::scene},
    {&kCharacter2, &playarea_character2::scene},
    {&kCharacter3, &playarea_character3::scene},
    {&kCharacter4, &playarea_character4::scene},
};

inline std::string variantName(const testing::TestParamInfo<Variant>& info) { return info.param.record->variantName; }

}  // namespace
