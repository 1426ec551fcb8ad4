// The script splitter and Connection::executeScript, which runs each
// statement of a schema script in a transaction of its own.
#include "core/db/SqlScript.h"

#include "core/db/FbInternal.h"

#include <QRegularExpression>

namespace voxa::db {

namespace {

// isql commands with no meaning for the server. SET GENERATOR and
// SET STATISTICS are SQL and are kept.
bool isIsqlCommand(const QString& text) {
    // The pattern is anchored at the start, which works because the splitter has already cut
    // leading blanks and comments. COMMIT can be left out because executeScript() commits after
    // each statement.
    static const QRegularExpression re(
        QStringLiteral(
            "^(CREATE\\s+(DATABASE|SCHEMA)\\b|CONNECT\\b|COMMIT\\b|ROLLBACK\\b|"
            "SET\\s+(?!GENERATOR\\b|STATISTICS\\b)\\w+|SHOW\\b|INPUT\\b|OUTPUT\\b|QUIT\\b|EXIT\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

} // namespace

// A single pass over the text. Each branch moves i itself and counts the newlines it consumes,
// which keeps the reported line numbers right.
std::vector<ScriptStatement> splitSqlScript(const QString& s) {
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<ScriptStatement> out;
    QString term = QStringLiteral(";");
    qsizetype first = -1; // first significant character of the statement
    int firstLine = 0;
    int line = 1;
    // Ends the statement that began at `first`. SET TERM changes the terminator instead of being
    // output: "SET TERM ^ ;" ends at ';' and sets '^', and "SET TERM ; ^" later ends at '^' and
    // sets ';' again.
    auto finish = [&](qsizetype end) {
        if (first >= 0) {
            const QString text = s.mid(first, end - first).trimmed();
            const QRegularExpressionMatch m = setTerm.match(text);
            if (m.hasMatch())
                term = m.captured(1);
            else if (!text.isEmpty() && !isIsqlCommand(text))
                out.push_back({text, firstLine});
        }
        first = -1;
    };
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            // Stops on the newline, leaving it for the branch above to count.
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed comment runs to the end of the script.
            const qsizetype stop = end < 0 ? n : end + 2;
            line += static_cast<int>(QStringView(s).mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
            continue;
        }
        // Comes after the comment tests, so a terminator inside a comment ends nothing. With '^'
        // in force, the ';' inside a procedure body is ordinary text.
        if (QStringView(s).mid(i).startsWith(term, Qt::CaseInsensitive)) {
            finish(i);
            i += term.size();
            continue;
        }
        if (first < 0) {
            first = i;
            firstLine = line;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // quoted text; a doubled quote stays inside
            ++i;
            // Terminators and comment marks inside quotes are passed over. In 'it''s' the doubled
            // quote is skipped as a pair, so the text ends at the last quote.
            while (i < n) {
                if (s[i] == QLatin1Char('\n')) ++line;
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        ++i;
    }
    // The last statement may lack its terminator.
    finish(n);
    return out;
}

// Committing each statement lets later ones use the objects created before them. The first failure
// ends the run and leaves the earlier statements in place.
void Connection::executeScript(const QString& scriptText) {
    d_->requireOpen();
    for (const ScriptStatement& st : splitSqlScript(scriptText)) {
        try {
            Transaction tx(*this);
            tx.execute(st.text);
            tx.commit();
        } catch (const FbError& e) {
            throw e.withContext(QStringLiteral("line %1 of the script").arg(st.line));
        }
    }
}

} // namespace voxa::db
