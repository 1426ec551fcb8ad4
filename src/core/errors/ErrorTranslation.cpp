// Translation of exceptions into the Portuguese boxes of the exception
// handler: the five categories, the dataset-layer message rules and the
// Firebird status codes.
#include "core/errors/ErrorTranslation.h"

#include "core/db/Firebird.h"
#include "core/errors/ErrorMessages.h"
#include "core/errors/Exceptions.h"
#include "core/errors/MensagemDoErro.h"

#include <any>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <typeinfo>
#include <variant>

namespace voxa {

namespace {

// Firebird codes of a conflict with another transaction: the work was rolled
// back and can be tried again.
constexpr long long kDeadlock = 335544336;
constexpr long long kLockConflict = 335544345;
constexpr long long kUpdateConflict = 335544451;

ErrorTranslation boxed(int category, const QString& title, const QString& text,
                       DialogKind kind = DialogKind::Information, ErrorAction action = ErrorAction::Show) {
    return {category, ErrorBox{title, text, kind}, action};
}

ErrorTranslation nothing(int category) {
    return {category, std::nullopt, ErrorAction::None};
}

bool matches(const msg::DatasetMessageRule& rule, const QString& message, const QString& upper) {
    switch (rule.match) {
    case msg::MatchKind::Exactly:
        return message == rule.pattern;
    case msg::MatchKind::Contains:
        return message.contains(rule.pattern);
    case msg::MatchKind::UpperContains:
        return upper.contains(rule.pattern);
    case msg::MatchKind::FieldAndUpper:
        return message.contains(QLatin1String("Field")) && upper.contains(rule.pattern);
    }
    return false;
}

// The field name after "Field ": without its opening apostrophe, up to the
// next apostrophe (or the end).
QString fieldNameAfterField(const QString& message) {
    const qsizetype p = message.indexOf(QLatin1String("Field"));
    QString rest = p < 0 ? QString() : message.mid(p + 6);
    if (rest.startsWith(QLatin1Char('\''))) rest.remove(0, 1);
    const qsizetype q = rest.indexOf(QLatin1Char('\''));
    return q < 0 ? rest : rest.left(q);
}

// "CdsX: Field 'NOME' not found" names the dataset CdsX: the text before
// "Field" without its last two characters.
QString datasetNameBeforeField(const QString& message) {
    const qsizetype p = message.indexOf(QLatin1String("Field"));
    return p < 2 ? QString() : message.left(p - 2);
}

// The text from `start` (0-based, clamped) to the end.
QString textFrom(const QString& message, qsizetype start) {
    return message.mid(std::max<qsizetype>(start, 0));
}

QString rangeErrorText(const QString& message) {
    static const QString phrase = QStringLiteral("is not a valid value for field");
    static const QString allowed = QStringLiteral("The allowed range is");
    const qsizetype at = message.indexOf(phrase);
    const QString value = message.left(at).trimmed();

    QString field;
    const qsizetype q1 = message.indexOf(QLatin1Char('\''), at + phrase.size());
    if (q1 >= 0) {
        const qsizetype q2 = message.indexOf(QLatin1Char('\''), q1 + 1);
        field = q2 < 0 ? message.mid(q1 + 1) : message.mid(q1 + 1, q2 - q1 - 1);
    }
    field = field.trimmed();
    if (field == QLatin1String("PercConsumo"))
        field = msg::kPercConsumo;
    else if (field == QLatin1String("PercPerda"))
        field = msg::kPercPerda;

    // The bounds: between "The allowed range is" and the "to" that follows
    // it, and after that "to".
    QString low;
    QString high;
    const qsizetype r = message.indexOf(allowed);
    if (r >= 0) {
        const qsizetype from = r + allowed.size();
        const qsizetype to = message.indexOf(QLatin1String("to"), from);
        if (to >= 0) {
            low = message.mid(from, to - from).trimmed();
            high = message.mid(to + 2).trimmed();
        } else {
            low = message.mid(from).trimmed();
        }
    }
    return msg::kFaixa1 + value + msg::kFaixa2 + field + msg::kFaixa3 + low + msg::kFaixa4 + high +
           msg::kFaixa5;
}

// The line that follows position `start` (up to the next line feed).
QString lineFrom(const QString& message, qsizetype start, qsizetype maxLength = -1) {
    QString rest = textFrom(message, start);
    const qsizetype lf = rest.indexOf(QLatin1Char('\n'));
    if (lf >= 0) rest.truncate(lf);
    if (maxLength >= 0 && rest.size() > maxLength) rest.truncate(maxLength);
    return rest;
}

// The object named on the line that starts at `start`: the engine writes
// every line after its first with a leading '-', which is not part of the
// name (the line of the words before it shows the engine's form).
QString nameFrom(const QString& message, qsizetype start, qsizetype maxLength = -1) {
    QString name = lineFrom(message, start, maxLength);
    const qsizetype words = start >= 2 ? message.lastIndexOf(QLatin1Char('\n'), start - 2) + 1 : 0;
    if (words < message.size() && message.at(words) == QLatin1Char('-') && name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name;
}

bool isConflict(const db::FbError& error) {
    return error.hasGdsCode(kDeadlock) || error.hasGdsCode(kLockConflict) ||
           error.hasGdsCode(kUpdateConflict) ||
           upperAscii(error.message()).contains(QLatin1String("DEADLOCK"));
}

QString whatText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

} // namespace

QString upperAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') c = QChar(static_cast<char16_t>(u - u'a' + u'A'));
    }
    return out;
}

std::optional<QString> firebirdCodeText(long long code, const QString& message) {
    for (const auto& entry : msg::firebirdCodeTexts()) {
        if (entry.code == code) return entry.withMessage ? entry.text + message : entry.text;
    }
    return std::nullopt;
}

ErrorTranslation translateFirebirdError(long long code, const QString& message) {
    if (auto text = firebirdCodeText(code, message)) return boxed(1, msg::kAtencao, *text);
    // A code without a text of its own is still reported, with the code and
    // the server's message.
    return boxed(1, msg::kAtencao, msg::kErroGenerico + message + msg::kCodigoDoErro + QString::number(code));
}

ErrorTranslation translateFirebirdError(const db::FbError& error) {
    // The box says what an error line says (mensagemDoBanco: the code
    // table's text, else the failure's kind in the user's words); a failure
    // nothing covers shows the generic text with the code and the server's
    // message.
    const FalhaDoBanco falha = tipoDaFalha(error);
    ErrorTranslation t =
        translateFirebirdError(codigoComTexto(error).value_or(error.gdsCode()), error.message());
    if (codigoComTexto(error) || falha != FalhaDoBanco::Outra || error.confirmacaoIncerta())
        t.box->text = mensagemDoBanco(error);
    if (isConflict(error)) t.action = ErrorAction::Retry;
    if (falha == FalhaDoBanco::ConexaoPerdida) t.action = ErrorAction::Reconnect;
    return t;
}

ErrorTranslation translateDatasetMessage(const QString& message) {
    const QString upper = upperAscii(message);
    for (const auto& rule : msg::datasetMessageRules()) {
        if (!matches(rule, message, upper)) continue;
        const DialogKind kind =
            rule.icon == msg::BoxIcon::Warning ? DialogKind::Warning : DialogKind::Information;
        switch (rule.rule) {
        case msg::DatasetRule::Fixed:
            return boxed(2, msg::kAtencao, rule.text, kind);
        case msg::DatasetRule::FieldNotFound:
            return boxed(2, msg::kErroEstrutura,
                         msg::kCampoNaoEncontrado1 + fieldNameAfterField(message) +
                             msg::kCampoNaoEncontrado2 + datasetNameBeforeField(message) +
                             msg::kCampoNaoEncontrado3 + msg::kCR + msg::kAtualizeEstrutura + msg::kCR +
                             msg::kComoAtualizar + msg::kCR + msg::kCR + msg::kAdviceA);
        case msg::DatasetRule::FieldTypeChanged:
            return boxed(2, msg::kErroEstrutura,
                         msg::kTipoCampo1 + fieldNameAfterField(message) + msg::kTipoCampo2 + msg::kCR +
                             msg::kAtualizeEstrutura + msg::kCR + msg::kEntreCorrecao + msg::kCR + msg::kCR +
                             msg::kAdviceB);
        case msg::DatasetRule::MustHaveValue: {
            // "Field 'X' must have a value": from the 7th character up to the
            // blank before "must".
            const qsizetype must = message.indexOf(QLatin1String("must"));
            const QString field = must - 7 > 0 ? message.mid(6, must - 7) : QString();
            return boxed(2, msg::kAtencao, rule.text + field + msg::kCampoObrigatorio2, kind);
        }
        case msg::DatasetRule::FieldValueRequired:
            return boxed(2, msg::kAtencao,
                         rule.text + textFrom(message, message.indexOf(QLatin1String("Field:")) + 7) +
                             msg::kCampoObrigatorio2,
                         kind);
        case msg::DatasetRule::TableDoesNotExist:
            return boxed(2, msg::kAtencao,
                         rule.text + textFrom(message, message.indexOf(QLatin1String("File:")) + 6), kind);
        case msg::DatasetRule::AppendMessage:
            return boxed(2, msg::kAtencao, rule.text + message, kind);
        case msg::DatasetRule::RangeError:
            return boxed(2, msg::kAtencao, rangeErrorText(message), kind);
        case msg::DatasetRule::ConnectionFailure:
            return boxed(2, msg::kAtencao, rule.text + message, kind, ErrorAction::Reconnect);
        }
    }
    if (message.isEmpty()) return nothing(2);
    return boxed(2, msg::kAtencao, message);
}

ErrorTranslation translateConversionMessage(const QString& message) {
    return boxed(3, msg::kAtencao, msg::kConversao + message);
}

ErrorTranslation translateInternalFault(const QString& message) {
    // Always reported: the program must not go on silently after a fault.
    return boxed(4, msg::kErro, msg::kViolacaoMemoria + message, DialogKind::Error);
}

ErrorTranslation translateOtherMessage(const QString& message) {
    const QString upper = upperAscii(message);
    const QChar cr = msg::kCR;
    if (const qsizetype t = upper.indexOf(QLatin1String("TABLE UNKNOWN")); t >= 0) {
        // "Table unknown" and a line feed, then the name.
        const QString name = nameFrom(message, t + 14);
        return boxed(5, msg::kErroEstrutura,
                     msg::kTabela1 + name + msg::kTabela2 + cr + msg::kAtualizeEstrutura + cr +
                         msg::kComoAtualizar + cr + cr + msg::kAdviceC);
    }
    if (upper.contains(QLatin1String("COLUMN UNKNOWN"))) {
        const QString name = nameFrom(message, upper.indexOf(QLatin1String("UNKNOWN")) + 8, 19999);
        return boxed(5, msg::kErroEstrutura,
                     msg::kColuna1 + name + msg::kColuna2 + cr + msg::kAtualizeEstrutura + cr +
                         msg::kComoAtualizar + cr + cr + msg::kAdviceD);
    }
    if (upper.contains(QLatin1String("UNABLE TO COMPLETE")))
        return boxed(5, msg::kAtencao, msg::kFalhaConexao + message, DialogKind::Information,
                     ErrorAction::Reconnect);
    return boxed(5, msg::kAtencao, msg::kErroGenerico + message);
}

ErrorTranslation translateException(std::exception_ptr error) {
    if (!error) return nothing(5);
    try {
        std::rethrow_exception(error);
    } catch (const Aborted&) {
        return nothing(5);
    } catch (const db::FbError& e) {
        const QString upper = upperAscii(e.message());
        // Missing tables and columns and failed connections have texts that
        // say more than the code's.
        if (upper.contains(QLatin1String("UNABLE TO COMPLETE")) && e.isConnectionRefused()) {
            // A server not reached: the connection failure's advice and the
            // cause in the user's words, not the client library's English.
            ErrorTranslation t = translateOtherMessage(e.message());
            t.box->text = msg::kFalhaConexao + msg::kCR + mensagemDoBanco(e);
            return t;
        }
        if (upper.contains(QLatin1String("TABLE UNKNOWN")) ||
            upper.contains(QLatin1String("COLUMN UNKNOWN")) ||
            upper.contains(QLatin1String("UNABLE TO COMPLETE"))) {
            return translateOtherMessage(e.message());
        }
        // An error of the data-access layer itself (no Firebird code) is a
        // dataset-layer error.
        if (e.gdsCode() == 0 && e.status().empty()) return translateDatasetMessage(e.message());
        return translateFirebirdError(e);
    } catch (const DatasetError& e) {
        return translateDatasetMessage(e.message());
    } catch (const ConversionError& e) {
        return translateConversionMessage(e.message());
    } catch (const AppError& e) {
        // A message of the program's own, meant for the user: shown as it is.
        if (e.message().isEmpty()) return nothing(5);
        return boxed(5, msg::kAtencao, e.message(), DialogKind::Warning);
    } catch (const std::invalid_argument& e) {
        return translateConversionMessage(whatText(e));
    } catch (const std::out_of_range& e) {
        return translateConversionMessage(whatText(e));
    } catch (const std::logic_error& e) {
        return translateInternalFault(whatText(e));
    } catch (const std::bad_alloc& e) {
        return translateInternalFault(whatText(e));
    } catch (const std::bad_cast& e) {
        return translateInternalFault(whatText(e));
    } catch (const std::bad_typeid& e) {
        return translateInternalFault(whatText(e));
    } catch (const std::bad_function_call& e) {
        return translateInternalFault(whatText(e));
    } catch (const std::bad_optional_access& e) {
        return translateInternalFault(whatText(e));
    } catch (const std::bad_variant_access& e) {
        return translateInternalFault(whatText(e));
    } catch (const std::bad_weak_ptr& e) {
        return translateInternalFault(whatText(e));
    } catch (const std::exception& e) {
        return translateOtherMessage(whatText(e));
    } catch (...) {
        return translateInternalFault(QStringLiteral("exceção de tipo desconhecido"));
    }
}

} // namespace voxa
