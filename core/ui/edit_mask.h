// Input masks written in the toolkit's notation, "99.999-999;1;_":
//   mask part   0 digit required, 9 digit optional, # digit or sign optional,
//               L letter required, l letter optional, A letter or digit
//               required, a optional, C any character required, c optional,
//               > upper case from here, < lower case, <> no case change,
//               \x the literal x, _ a literal blank, ! (blanks lead) ignored;
//               every other character is a literal ("/", ":", ".", "-"...).
//   ";1" / ";0" whether the literals are saved with the value (default 1);
//   ";_"        the character that stands for a position not typed yet.
// EditMask turns that into a QLineEdit input mask and produces the value to
// store from what the edit shows.
#pragma once
#pragma GCC visibility push(default)

#include <QChar>
#include <QString>
#include <QVector>

class EditMask
{
public:
    EditMask() = default;
    explicit EditMask(const QString &toolkitMask);

    bool isEmpty() const { return positions_.isEmpty(); }
    const QString &source() const { return source_; }
    // the mask for QLineEdit::setInputMask, blank character included
    const QString &qtInputMask() const { return qt_; }
    bool saveLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }
    int length() const { return int(positions_.size()); }

    // The value to store for the text the edit shows (QLineEdit::displayText,
    // one character per position): the typed characters, with the literals
    // when they are saved; a position not typed counts as a blank and
    // trailing blanks are dropped. Nothing typed at all gives "".
    QString valueFromDisplay(const QString &display) const;
    // whether something is typed but a required position is still empty
    bool isIncomplete(const QString &display) const;

private:
    struct Position {
        bool literal = false;
        bool required = false;
        QChar ch; // the literal
    };
    QString source_;
    QString qt_;
    QVector<Position> positions_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};
#pragma GCC visibility pop
