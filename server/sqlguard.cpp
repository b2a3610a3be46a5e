/*
 * Screens client SQL with text checks alone: the leading keyword of a statement, the shape of an
 * identifier, and a one-column integer condition parsed into a column and a key.
 */
#include "server/sqlguard.h"

#include <QRegularExpression>

namespace rivomar::server {

bool isReadStatement(const QString &sql)
{
    qsizetype at = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (at < n && sql.at(at).isSpace())
            ++at;
        // A line comment runs to the newline; one at the very end leaves an empty word, so the
        // text is refused.
        if (sql.mid(at, 2) == u"--") {
            while (at < n && sql.at(at) != u'\n')
                ++at;
        } else if (sql.mid(at, 2) == u"/*") {
            const qsizetype end = sql.indexOf(u"*/", at + 2);
            // An unclosed block comment means no statement follows it.
            if (end < 0)
                return false;
            at = end + 2;
        } else {
            break;
        }
    }
    qsizetype end = at;
    while (end < n && (sql.at(end).isLetter() || sql.at(end) == u'_'))
        ++end;
    const QString word = sql.mid(at, end - at);
    return word.compare(u"select", Qt::CaseInsensitive) == 0 || word.compare(u"with", Qt::CaseInsensitive) == 0;
}

bool isIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(?:[A-Za-z][A-Za-z0-9_$]{0,62}|"[^"]{1,63}")$)"));
    return pattern.match(name).hasMatch();
}

std::optional<FetchCondition> parseFetchCondition(const QString &condition)
{
    // At most eighteen digits always fit a qint64, so toLongLong cannot overflow; "WHERE t.id =
    // -5" yields column "t.id" and key -5.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*where\s+((?:[A-Za-z][A-Za-z0-9_$]{0,62}\.)?[A-Za-z][A-Za-z0-9_$]{0,62})\s*=\s*(-?[0-9]{1,18})\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(condition);
    if (!match.hasMatch())
        return std::nullopt;
    return FetchCondition{match.captured(1), match.captured(2).toLongLong()};
}

} // namespace rivomar::server
