#pragma once

class CFieldSet;

// How far an insertion, removal or move of tasks reaches into the texts of other rows' boxes
// than its own, by the fields the boxes show.
enum class OutlineTexts {
    None,
    // IDs, WBS codes, outline numbers and levels: the rows from the first that moved on.
    FromFirstMoved,
    // Link texts name other tasks by ID or WBS code: a row before the move can name one after it.
    Everywhere,
};

OutlineTexts OutlineTextsOf(const CFieldSet& fields);
