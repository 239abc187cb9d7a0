/*
 * Gives access to program records by row number and copies them. Reads and writes by row go
 * through rowAt, directly or by way of byteRowAt, so the range checks sit in one place. Copies are
 * built through the record's own setters and share nothing with the rows, so editing a row later
 * doesn't change the clipboard.
 */
#include "ProgRecords.h"

#include "CProgParamColumn.h"

namespace
{
    // Folds both range checks into one null result, so the callers test only once.
    CProgParamColumn* byteRowAt (ProgRecords::Rows& rows, int row, int index)
    {
        return juce::isPositiveAndBelow (index, CProgParamColumn::kProgBytes) ? ProgRecords::rowAt (rows, row) : nullptr;
    }
}

CProgParamColumn* ProgRecords::rowAt (Rows& rows, int row)
{
    return juce::isPositiveAndBelow (row, rows.size()) ? rows.getUnchecked (row) : nullptr;
}

// A result of 0 can be a stored value or a missing row; use rowAt where the difference matters.
int ProgRecords::progParam (Rows& rows, int row, int index)
{
    auto* record = byteRowAt (rows, row, index);
    return record != nullptr ? record->getProgParam (index) : 0;
}

void ProgRecords::setProgParam (Rows& rows, int row, int index, int value)
{
    if (auto* record = byteRowAt (rows, row, index))
        record->setProgParam (index, value);
}

juce::String ProgRecords::dispProgName (Rows& rows, int row, const juce::String& fallback)
{
    auto* record = rowAt (rows, row);
    return record != nullptr ? record->getDispProgName() : fallback;
}

void ProgRecords::setDispProgName (Rows& rows, int row, const juce::String& name)
{
    if (auto* record = rowAt (rows, row))
        record->setDispProgName (name);
}

int ProgRecords::progCategory (Rows& rows, int row)
{
    auto* record = rowAt (rows, row);
    return record != nullptr ? record->getProgCategory() : 0;
}

void ProgRecords::setProgCategory (Rows& rows, int row, int category)
{
    if (auto* record = rowAt (rows, row))
        record->setProgCategory (category);
}

CProgParamColumn* ProgRecords::copyOf (CProgParamColumn& source)
{
    auto* copy = new CProgParamColumn();
    for (int j = 0; j < CProgParamColumn::kProgBytes; ++j)
        copy->setProgParam (j, source.getProgParam (j));
    copy->setDispProgName (source.getDispProgName());
    copy->m_iProgNo = source.m_iProgNo;
    copy->setProgCategory (source.getProgCategory());
    return copy;
}

// Not a no-op: the getter turns a name code such as 70 into a blank, which the setter stores as 0.
void ProgRecords::rewriteNameAndCategory (CProgParamColumn& record)
{
    record.setDispProgName (record.getDispProgName());
    record.setProgCategory (record.getProgCategory());
}

void ProgRecords::toBytes (CProgParamColumn& record, unsigned char* dest)
{
    for (int j = 0; j < CProgParamColumn::kProgBytes; ++j)
        dest[j] = (unsigned char) (record.getProgParam (j) & 0xff);
}

// Copies follow the row numbers, not the order in which the rows were selected.
void ProgRecords::copySelection (juce::ListBox& list, Rows& rows, Rows& clipboard)
{
    clipboard.clear();
    for (int i = 0; i < rows.size(); ++i)
        if (list.isRowSelected (i))
            clipboard.add (copyOf (*rows[i]));
}
