// What a screen reader finds through Qt's accessibility interface: the
// objects under a window as rows of role, name and value, and the events
// it hears while it listens.
#pragma once

#include <QAccessible>
#include <QString>
#include <ostream>
#include <vector>

#if FOLIOSET_QT_GUI_PRIVATE
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

namespace qt_test {

// One object: its role, its name and, for an editable text, its value.
struct Accessible {
  QAccessible::Role role;
  QString name;
  QString value;
  bool operator==(const Accessible&) const = default;
};

inline void PrintTo(const Accessible& a, std::ostream* out) {
  *out << "{role 0x" << std::hex << a.role << std::dec << ", \"" << a.name.toStdString() << "\"";
  if (!a.value.isEmpty()) *out << ", value \"" << a.value.toStdString() << "\"";
  *out << "}";
}

inline Accessible Read(QAccessibleInterface* object) {
  QString value;
  if (object->role() == QAccessible::EditableText) value = object->text(QAccessible::Value);
  return Accessible{object->role(), object->text(QAccessible::Name), value};
}

// The window's own object first, then every object under it, depth first.
inline void AppendTree(QAccessibleInterface* object, std::vector<Accessible>* tree) {
  if (object == nullptr) return;
  tree->push_back(Read(object));
  for (int i = 0; i < object->childCount(); ++i) AppendTree(object->child(i), tree);
}

inline std::vector<Accessible> Tree(QObject* window) {
  std::vector<Accessible> tree;
  AppendTree(QAccessible::queryAccessibleInterface(window), &tree);
  return tree;
}

// An event as the reader hears it: its kind, and the object it is about
// as that object reads when the event comes.
struct Heard {
  QAccessible::Event kind;
  Accessible about;
  bool operator==(const Heard&) const = default;
};

inline void PrintTo(const Heard& h, std::ostream* out) {
  *out << "event 0x" << std::hex << h.kind << std::dec << " ";
  PrintTo(h.about, out);
}

// While it lives, the toolkit reports to it as to an assistive tool that
// listens: QAccessible::setActive only tells observers, the switch that
// lets updates through is the platform's own (without Qt's private
// headers there is none, and Active() says so).
class Listener {
 public:
  Listener() {
    Log().clear();
    QAccessible::installUpdateHandler(Hear);
    SwitchPlatform(Switch::On);
  }
  ~Listener() {
    QAccessible::installUpdateHandler(nullptr);
    SwitchPlatform(Switch::Off);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  static bool Active() { return QAccessible::isActive(); }
  // Everything heard so far, of the kinds asked for.
  static std::vector<qt_test::Heard> Of(std::vector<QAccessible::Event> kinds) {
    std::vector<qt_test::Heard> found;
    for (const qt_test::Heard& h : Log()) {
      for (QAccessible::Event kind : kinds) {
        if (h.kind == kind) found.push_back(h);
      }
    }
    return found;
  }
  static void Forget() { Log().clear(); }

 private:
  static std::vector<qt_test::Heard>& Log() {
    static std::vector<qt_test::Heard> heard;
    return heard;
  }
  static void Hear(QAccessibleEvent* event) {
    if (QAccessibleInterface* object = event->accessibleInterface()) {
      Log().push_back({event->type(), Read(object)});
    }
  }
  enum class Switch { Off, On };
  static void SwitchPlatform(Switch position) {
#if FOLIOSET_QT_GUI_PRIVATE
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
      platform->setActive(position == Switch::On);
    }
#else
    (void)position;
#endif
  }
};

}  // namespace qt_test
