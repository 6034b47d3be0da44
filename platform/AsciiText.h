#pragma once
// Case rules of file names, language-file keys and protocol words: only the letters A to Z change
// case, whatever the locale or script of the rest of the text.
#include <QString>

inline QString AsciiLower(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 0x80)
            c = c.toLower();
    }
    return text;
}
