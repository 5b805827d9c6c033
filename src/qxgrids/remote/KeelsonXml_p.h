#pragma once

#include <QString>
#include <QStringView>

#include <pugixml.hpp>

namespace QXGrids::KeelsonXml {

inline pugi::string_t Utf8(const QString &text) { return text.toStdString(); }
inline QString FromUtf8(const char *text) { return QString::fromUtf8(text); }

// The text of an element as the service means it: all character data inside it, in document
// order (walked without recursion, so any nesting depth is safe).
QString Text(const pugi::xml_node &node);
// Replaces everything inside the element by the text.
void SetText(pugi::xml_node node, const QString &text);

// The n-th element child (n from 0), or a null node.
pugi::xml_node ElementAt(const pugi::xml_node &parent, int n);
// The next element after this one among its siblings, or a null node.
pugi::xml_node NextElement(const pugi::xml_node &node);

} // namespace QXGrids::KeelsonXml
