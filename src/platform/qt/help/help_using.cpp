// The help viewer's page about itself ("Help on Help"): the viewer's, not
// the manual's, so that it is there whatever file the viewer shows.
#include "platform/qt/help/help_using.h"

namespace platform::qt {

QString UsingHelpSource() {
  return QString::fromUtf8(R"(FOLIOSET HELP 1
== using-help | Using Help
The help viewer shows the manual of Folioset, the file Folio.hlp, one
topic at a time. It is a window of its own: Folioset goes on working while
it is open, and the Help commands bring it to the front again.

## Moving between topics
- Click an underlined link to go to the topic it names.
- Contents shows the first page of the manual, which lists its topics.
- Back shows the page you saw before this one; Forward goes again where
  Back came from.
- Using Help shows this page.

## Searching
Type one or more words into the search line and press Enter, or click
Search. The viewer lists every topic that holds all of the words, capital
letters or small; click a topic to read it, and Back to see the list again.
A list of very many topics shows the first two hundred and says how many
more there are; add a word to narrow the search. A very long topic, too,
shows its first part and says how much of it is left out.

## Closing
Close the window when you are done, or press Esc or Ctrl+W; nothing in it
needs saving.
)");
}

}  // namespace platform::qt
