#pragma once

class QString;
class QTextEdit;

namespace rivomar {

// Puts a memo into a text box: formatted when it is RTF the reader understands, its plain
// lines otherwise, so the text always arrives whole.
void PrikaziMemo(QTextEdit *okvir, const QString &memo);

} // namespace rivomar
