#include "colors.h"

namespace tilvex::colors {

namespace {

Shades inForceNow = shadesFor(true, false);

} // namespace

Shades shadesFor(bool dark, bool highContrast)
{
    if (!highContrast)
        return {Green, Red, Blue, White};
    // Material's light shades carry black text in the dark theme, its dark ones white text in
    // the light theme; the green is a step darker than Material's 800, which misses 4.5:1 on
    // the light window colour.
    if (dark)
        return {QColor(0x81, 0xC7, 0x84), QColor(0xEF, 0x9A, 0x9A), QColor(0x90, 0xCA, 0xF9), Black, true};
    return {QColor(0x2A, 0x74, 0x2E), QColor(0xC6, 0x28, 0x28), QColor(0x15, 0x65, 0xC0), White, true};
}

const Shades& shades()
{
    return inForceNow;
}

void setShades(const Shades& inForce)
{
    inForceNow = inForce;
}

QColor shade(Accent accent)
{
    switch (accent) {
    case Accent::Green:
        return inForceNow.green;
    case Accent::Red:
        return inForceNow.red;
    case Accent::Blue:
        break;
    }
    return inForceNow.blue;
}

QColor selectionFill(const QColor& base, const QColor& highlight, bool highContrast)
{
    const int weight = highContrast ? 7 : 3; // of `base`, against one of `highlight`
    const auto mix = [weight](int under, int over) { return (under * weight + over) / (weight + 1); };
    return QColor(mix(base.red(), highlight.red()), mix(base.green(), highlight.green()),
                  mix(base.blue(), highlight.blue()));
}

QColor focusFrame(bool dark)
{
    return shadesFor(dark, true).blue; // high contrast's blue keeps 3:1 with or without it
}

} // namespace tilvex::colors
