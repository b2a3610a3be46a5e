/*
 * Splits a script in one pass over its characters, collecting text into the current statement
 * until the terminator appears outside quotes and comments. Each finished piece is trimmed and
 * dropped when empty; a SET TERM line replaces the terminator for the rest of the script, and any
 * other piece becomes a statement.
 */
#include "server/sqlscript.h"

#include <QRegularExpression>

namespace rivomar::server {

QStringList splitSqlScript(const QString &script)
{
    static const QRegularExpression setTerm(
        QStringLiteral(R"(^\s*SET\s+TERM\s+(\S+)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);

    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;

    auto finishStatement = [&] {
        const QString text = current.trimmed();
        current.clear();
        if (text.isEmpty())
            return;
        // "SET TERM ^ ;" ends at the old ";" as "SET TERM ^", so "^" ends statements from here on;
        // "SET TERM ; ^" switches back.
        if (const auto m = setTerm.match(text); m.hasMatch())
            terminator = m.captured(1);
        else
            statements.append(text);
    };

    while (i < n) {
        const QChar c = script[i];
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            // The newline itself stays and joins the statement as a blank.
            while (i < n && script[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment swallows the rest of the script.
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside quoted text is part of the text.
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote runs to the end: j stops at n and the rest of the script is taken
            // into the statement.
            current += script.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        // Checked only after quotes and comments, so a terminator inside either never splits a
        // statement; the comparison is letter-case exact.
        if (script.mid(i, terminator.size()) == terminator) {
            finishStatement();
            i += terminator.size();
            continue;
        }
        current += c;
        ++i;
    }
    finishStatement();
    return statements;
}

} // namespace rivomar::server
