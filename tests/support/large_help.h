// A help file near the viewer's size limit, for the test and the benchmark
// of large files: a contents page linking to every third topic by id alone,
// a given number of links a line, and topics that each hold the line "x".
#pragma once

#include <QString>
#include <string>

namespace large_help {

// The id of topic n: its number in base 36, as the file spells it.
inline QString TopicId(int n) { return QString::number(n, 36); }

// Topic n for n from 1 to topics - 1; link k of the contents goes to topic
// 3k + 1.
inline std::string Text(int topics, int links, int linksALine) {
  std::string text = "FOLIOSET HELP 1\n== contents | Contents\nx\n";
  for (int k = 0; k < links; ++k) {
    text += "[[" + TopicId(3 * k + 1).toStdString() + "]]";
    text += (k + 1) % linksALine == 0 ? "\n" : " ";
  }
  for (int n = 1; n < topics; ++n) text += "== " + TopicId(n).toStdString() + "\nx\n";
  return text;
}

}  // namespace large_help
