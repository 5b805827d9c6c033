#pragma once

// What every item provider's FindItem compares: the text forms of values, one per searched field.

#include "ItemModel.h"

#include <qxgrids/data/DataProvider.h>

#include <QString>
#include <QStringList>

#include <algorithm>

namespace QXGrids {

// A search for data rows whose fields hold the given values. Each value is turned into text once;
// a row matches when, for every field, the text of its value equals that text (holds it, with
// SearchPartialMatch), ignoring letter case unless SearchCaseSensitive. Empty and null read as
// the empty text. A search without fields, or naming a field the data provider does not have,
// matches no row.
class TQXItemSearch {
public:
    TQXItemSearch(const TQXGridDataProvider *data, const QList<int> &fields, const TQXValueList &values,
                  TQXGridSearchOptions options)
        : FData(data),
          FCase(options.testFlag(TQXGridSearchOption::SearchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive),
          FPartial(options.testFlag(TQXGridSearchOption::SearchPartialMatch))
    {
        const qsizetype m = std::min(fields.size(), values.size());
        if (FData == nullptr || m < 1)
            return;
        const int fieldCount = FData->GetFieldCount();
        for (qsizetype j = 0; j < m; ++j) {
            if (fields[j] < 0 || fields[j] >= fieldCount)
                return;  // an unknown field holds nothing
        }
        FFields = fields.first(m);
        // A whole text ignoring letter case is compared with the searched text folded once.
        const bool folded = FCase == Qt::CaseInsensitive && !FPartial;
        for (qsizetype j = 0; j < m; ++j)
            FTexts.append(folded ? TextOf(values[j]).toCaseFolded() : TextOf(values[j]));
        FValid = true;
    }

    bool Matches(int dataRow) const
    {
        if (dataRow < 0)
            return false;
        for (qsizetype j = 0; j < FFields.size(); ++j) {
            const TQXValue value = FData->GetData(dataRow, FFields[j]);
            // A string is compared where it lies; other values are converted.
            const bool match = value.IsString() ? Compare(value.StringRef(), FTexts[j]) : Compare(TextOf(value), FTexts[j]);
            if (!match)
                return false;
        }
        return true;
    }

    // The first of the items [startIndex, endIndex), kept inside 0 .. count, whose data row
    // (dataRowOf(item)) matches; -1 when none does.
    template <class DataRowOf> int First(int count, int startIndex, int endIndex, DataRowOf &&dataRowOf) const
    {
        if (!FValid)
            return -1;
        for (int i = std::max(startIndex, 0), end = std::min(endIndex, count); i < end; ++i)
            if (Matches(dataRowOf(i)))
                return i;
        return -1;
    }

private:
    static QString TextOf(const TQXValue &value) { return value.IsEmptyOrNull() ? QString() : value.ToString(); }

    bool Compare(const QString &text, const QString &wanted) const
    {
        if (FPartial)
            return text.contains(wanted, FCase);
        // Equal texts are equally long in either case (Qt folds letter case one UTF-16 unit at
        // a time), so a length that differs settles it without reading the letters.
        if (text.size() != wanted.size())
            return false;
        return FCase == Qt::CaseSensitive ? text == wanted : EqualsFolded(text, wanted);
    }

    // Whether the text equals, letter case aside, a text folded beforehand: what
    // text.compare(folded, Qt::CaseInsensitive) == 0 answers, with ASCII letters folded here
    // rather than looked up one call per letter. At the first other letter that differs, Qt
    // decides (a letter beyond ASCII may fold into one of it, as the Kelvin sign into "k").
    static bool EqualsFolded(const QString &text, const QString &folded)
    {
        const QChar *a = text.constData();
        const QChar *b = folded.constData();
        for (qsizetype i = 0, n = text.size(); i < n; ++i) {
            const char16_t c = a[i].unicode();
            const char16_t f = b[i].unicode();
            if (c == f)
                continue;
            if (c >= 0x80)
                return text.compare(folded, Qt::CaseInsensitive) == 0;
            if (c < u'A' || c > u'Z' || c + (u'a' - u'A') != f)
                return false;
        }
        return true;
    }

    const TQXGridDataProvider *FData;
    Qt::CaseSensitivity FCase;
    bool FPartial;
    bool FValid = false;
    QList<int> FFields;
    QStringList FTexts;
};

} // namespace QXGrids
