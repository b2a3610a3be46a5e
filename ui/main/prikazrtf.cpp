/*
 * Parses a memo with ProcitajRtf and rebuilds its paragraphs and runs in a text box through one
 * cursor, applying character formats only when the reader marked the text as formatted.
 */
#include "ui/main/prikazrtf.h"

#include "core/tekstrtf.h"

#include <QTextCursor>
#include <QTextEdit>

namespace rivomar {

void PrikaziMemo(QTextEdit *okvir, const QString &memo)
{
    okvir->clear();
    const TekstRtf rtf = ProcitajRtf(memo.toStdString());
    QTextCursor kursor(okvir->document());
    bool prvi = true;
    for (const OdlomakTeksta &odlomak : rtf.odlomci) {
        // A block goes in only between paragraphs, so the last paragraph is not followed by an
        // empty line.
        if (!prvi)
            kursor.insertBlock();
        prvi = false;
        for (const DioTeksta &dio : odlomak) {
            QTextCharFormat oblik;
            // Unformatted text gets an empty format and keeps the box's default font.
            if (rtf.oblikovan) {
                oblik.setFontWeight(dio.podebljano ? QFont::Bold : QFont::Normal);
                oblik.setFontItalic(dio.kurziv);
                oblik.setFontUnderline(dio.podcrtano);
                // Sizes arrive in half-points: a value of 24 becomes 12 pt.
                oblik.setFontPointSize(dio.poluTocke / 2.0);
            }
            kursor.insertText(QString::fromStdString(dio.tekst), oblik);
        }
    }
    // The cursor is moved back to the start so a long memo opens at its top rather than at its
    // end.
    okvir->moveCursor(QTextCursor::Start);
}

} // namespace rivomar
