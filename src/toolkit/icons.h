#pragma once

#include <QColor>
#include <QIcon>

// Simple icons drawn in code, so no artwork has to be shipped.
namespace tilvex::icons {

enum class Shape { ArrowDown, ArrowUp, Back, Pencil, Bin, House, Gear, Chart, Moon, Download, PersonRemove,
                   Shield, Info, Mail, Globe, Money };

QIcon make(Shape shape, const QColor& color, int size = 24);

} // namespace tilvex::icons
