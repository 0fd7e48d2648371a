#include "edit_mask.h"

namespace {

// index of the first ';' that is not escaped by '\', or -1
int fieldSeparator(const QString &s, int from)
{
    for (int i = from; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (s[i] == QLatin1Char(';'))
            return i;
    }
    return -1;
}

} // namespace

EditMask::EditMask(const QString &toolkitMask) : source_(toolkitMask)
{
    QString mask = toolkitMask;
    const int sep = fieldSeparator(toolkitMask, 0);
    if (sep >= 0) {
        mask = toolkitMask.left(sep);
        const QString rest = toolkitMask.mid(sep + 1);
        if (!rest.isEmpty() && rest[0] != QLatin1Char(';'))
            saveLiterals_ = rest[0] != QLatin1Char('0');
        const int sep2 = rest.indexOf(QLatin1Char(';'));
        if (sep2 >= 0 && sep2 + 1 < rest.size())
            blank_ = rest[sep2 + 1];
    }

    // Qt's own mask characters: a literal among them needs a backslash
    QString out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        auto input = [&](QChar qtChar, bool required) {
            out += qtChar;
            positions_.push_back({false, required, QChar()});
        };
        auto literal = [&](QChar lit) {
            out += QLatin1Char('\\');
            out += lit;
            positions_.push_back({true, false, lit});
        };
        switch (c.unicode()) {
        case '0': input(QLatin1Char('9'), true); break;
        case '9': input(QLatin1Char('0'), false); break;
        case '#': input(QLatin1Char('#'), false); break;
        case 'L': input(QLatin1Char('A'), true); break;
        case 'l': input(QLatin1Char('a'), false); break;
        case 'A': input(QLatin1Char('N'), true); break;
        case 'a': input(QLatin1Char('n'), false); break;
        case 'C': input(QLatin1Char('X'), true); break;
        case 'c': input(QLatin1Char('x'), false); break;
        case '!': break; // where optional blanks stand; no meaning here
        case '>': out += QLatin1Char('>'); break;
        case '<':
            if (i + 1 < mask.size() && mask[i + 1] == QLatin1Char('>')) { // "<>": no case change
                out += QLatin1Char('!');
                ++i;
            } else {
                out += QLatin1Char('<');
            }
            break;
        case '_': literal(QLatin1Char(' ')); break;
        case '\\':
            if (i + 1 < mask.size())
                literal(mask[++i]);
            break;
        default: literal(c); break;
        }
    }
    if (!positions_.isEmpty())
        qt_ = out + QLatin1Char(';') + blank_;
}

QString EditMask::valueFromDisplay(const QString &display) const
{
    if (positions_.isEmpty())
        return display;
    QString value;
    bool typed = false;
    for (int i = 0; i < positions_.size(); ++i) {
        const Position &p = positions_[i];
        const QChar c = i < display.size() ? display[i] : blank_;
        if (p.literal) {
            if (saveLiterals_)
                value += p.ch;
            continue;
        }
        if (c == blank_) {
            value += QLatin1Char(' ');
        } else {
            value += c;
            typed = true;
        }
    }
    if (!typed)
        return QString();
    while (value.endsWith(QLatin1Char(' ')))
        value.chop(1);
    return value;
}

bool EditMask::isIncomplete(const QString &display) const
{
    bool typed = false, missing = false;
    for (int i = 0; i < positions_.size(); ++i) {
        const Position &p = positions_[i];
        if (p.literal)
            continue;
        const bool blank = i >= display.size() || display[i] == blank_;
        typed = typed || !blank;
        missing = missing || (blank && p.required);
    }
    return typed && missing;
}
