// A text block with three character runs and two paragraph runs of
// different formats, and the runs read back as lists, for the tests of text
// editing and of its undo.
#pragma once

#include <ostream>
#include <vector>

#include "engine/shapes/TextBlock.h"
#include "platform/base/String.h"

// Makes the block hold "Hello world" with character runs ending at 5, 8 and
// 11 (sizes 10, 12, 14) and paragraph runs ending at 6 and 11 (alignments 0
// and 2).
void FillHelloWorld(CTextBlock& block);

std::vector<int> CharEnds(const CTextBlock& block);
std::vector<int> CharSizes(const CTextBlock& block);
std::vector<int> ParaEnds(const CTextBlock& block);
std::vector<int> ParaAligns(const CTextBlock& block);

// The text and every run's end and format the lists above read.
struct TextRunsState {
    explicit TextRunsState(const CTextBlock& block);
    bool operator==(const TextRunsState& other) const;

    CString strText;
    std::vector<int> charEnds, charSizes, paraEnds, paraAligns;
};

// For the failure messages of the tests.
void PrintTo(const TextRunsState& state, std::ostream* pOut);
