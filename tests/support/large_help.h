// Help files near the viewer's size limit, for the test and the benchmark
// of large files: one of many topics, a contents page linking to every
// third topic by id alone, a given number of links a line, and topics that
// each hold the line "x"; and one whose contents links many times to one
// topic of a long title.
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

// The title of TitleLinks' one topic: "head", "w"s, "tail", length
// characters in all.
inline std::string LongTitle(int length) { return "head" + std::string(length - 8, 'w') + "tail"; }

// The contents, then topic "t" of LongTitle(titleLength); the contents holds
// links to "t" by id alone, so that each shows its title: linksALine of them
// a line, one against the next ("...tailhead...").
inline std::string TitleLinks(int links, int titleLength, int linksALine) {
  std::string text = "FOLIOSET HELP 1\n== contents | Contents\n";
  for (int k = 0; k < links; ++k) {
    text += "[[t]]";
    if ((k + 1) % linksALine == 0 || k + 1 == links) text += "\n";
  }
  return text + "== t | " + LongTitle(titleLength) + "\n";
}

}  // namespace large_help
