// The number formats of an xlsx file's cells (xl/styles.xml), by what they
// show a number as: a number, a date, a time, a percentage or an amount of
// money. A cell's s attribute is its index into cellXfs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class SheetArchive;

enum class NumberShown { AsNumber, AsDate, AsTime, AsDateAndTime, AsPercentage, AsAmount };

// What a format code shows a number as ("0.00%" a percentage,
// "yyyy-mm-dd" a date); its quoted texts, escaped characters and colours
// count for nothing.
NumberShown ShownByFormatCode(std::string_view code);

// What the built-in format of that id shows a number as.
NumberShown ShownByBuiltInFormat(int id);

// What each cell style shows a number as, in the order of cellXfs.
std::vector<NumberShown> ReadXlsxStyles(SheetArchive& archive, const std::string& entry);
