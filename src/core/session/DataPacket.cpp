// Reader (libxml2) and writer (own serialiser) of client-dataset XML data
// packets; see DataPacket.h.
#include "core/session/DataPacket.h"

#include "core/base/Cp1252.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace voxa {

// Turns data packet XML into rows of QVariant values and back. Reading goes from load to
// fromBytes, which settles the encoding, lets libxml2 parse the text, and collects the fields
// before the rows, because parseValue converts each attribute by its field's type. Writing goes
// from save to toBytes, where formatValue reverses that conversion and escapeAttr fits the text
// into an attribute. Rows hold their values in field order, so one index from fieldIndex serves
// them all. Bad input and file failures are raised as DataPacketError.
DataPacketError::DataPacketError(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message) {}

namespace {

// Lets a unique_ptr free the tree on every way out of fromBytes, the throws in the middle of the
// rows included.
struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// A missing attribute and an empty one both answer an empty string; only `present` tells them
// apart, which the merging of changed rows depends on. xmlGetProp hands over a copy, hence the
// xmlFree.
QString attr(xmlNode* node, const char* name, bool* present = nullptr) {
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (present) *present = v != nullptr;
    if (!v) return {};
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// Element names match in any case, whereas attr() needs the exact case of the attribute.
bool isElement(xmlNode* n, const char* name) {
    return n && n->type == XML_ELEMENT_NODE &&
           QString::fromUtf8(reinterpret_cast<const char*>(n->name))
                   .compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A null parent is accepted so that calls can be nested: without METADATA, the search for FIELDS
// simply answers null.
xmlNode* child(xmlNode* parent, const char* name) {
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
        if (isElement(c, name)) return c;
    return nullptr;
}

bool isDateTimeType(const QString& t) {
    return t == QLatin1String("dateTime") || t == QLatin1String("SQLdateTime");
}

// "20170301T10:20:30000" (the milliseconds follow the seconds directly).
QDateTime parseDateTime(const QString& s) {
    // Text without a "T" gives midnight of its date.
    const QDate d = QDate::fromString(s.left(8), QStringLiteral("yyyyMMdd"));
    QTime t(0, 0);
    const qsizetype tpos = s.indexOf(QLatin1Char('T'));
    if (tpos >= 0) {
        const QString tt = s.mid(tpos + 1);
        t = QTime::fromString(tt.left(8), QStringLiteral("HH:mm:ss"));
        // For "10:20:30250" the first eight characters are the time and the next three add 250 ms;
        // anything shorter than 11 keeps whole seconds.
        if (tt.size() >= 11) t = t.addMSecs(tt.mid(8, 3).toInt());
    }
    return QDateTime(d, t);
}

// Unreadable text gives an invalid time and no exception, unlike the numeric types in parseValue.
QTime parseTime(const QString& s) {
    QTime t = QTime::fromString(s.left(8), QStringLiteral("HH:mm:ss"));
    if (t.isValid() && s.size() >= 11) t = t.addMSecs(s.mid(8, 3).toInt());
    return t;
}

QVariant parseValue(const DataPacketField& f, const QString& s) {
    const QString& t = f.fieldType;
    if (t == QLatin1String("i1") || t == QLatin1String("i2") || t == QLatin1String("i4") ||
        t == QLatin1String("i8") || t == QLatin1String("ui1") || t == QLatin1String("ui2") ||
        t == QLatin1String("ui4")) {
        bool ok = false;
        const qlonglong v = s.toLongLong(&ok);
        // Empty text is no number either, so an attribute present but empty raises here. An absent
        // attribute is never parsed and stays null.
        if (!ok)
            throw DataPacketError(
                QStringLiteral("Valor inválido \"%1\" no campo %2 do pacote de dados.").arg(s, f.name));
        return v;
    }
    if (t == QLatin1String("r8")) {
        bool ok = false;
        const double v = s.toDouble(&ok); // QString::toDouble uses the C locale
        if (!ok)
            throw DataPacketError(
                QStringLiteral("Valor inválido \"%1\" no campo %2 do pacote de dados.").arg(s, f.name));
        return v;
    }
    if (t == QLatin1String("boolean")) return s.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    // Only the first eight characters count, so a time after the date is ignored.
    if (t == QLatin1String("date")) return QDate::fromString(s.left(8), QStringLiteral("yyyyMMdd"));
    if (t == QLatin1String("time")) return parseTime(s);
    if (isDateTimeType(t)) return parseDateTime(s);
    // string, string.uni, fixed (kept as its exact text), bin.hex memos.
    return s;
}

// Must stay the inverse of parseValue: a type handled in one needs the same form in the other, or
// a saved packet reads back differently.
QString formatValue(const DataPacketField& f, const QVariant& v) {
    const QString& t = f.fieldType;
    if (t == QLatin1String("boolean")) return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (t == QLatin1String("date")) return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    if (t == QLatin1String("time")) {
        const QTime tm = v.toTime();
        // The milliseconds are padded to three digits and joined without a separator, as parseTime
        // cuts them: 5 ms after 10:20:30 gives "10:20:30005".
        return tm.toString(QStringLiteral("HH:mm:ss")) +
               QStringLiteral("%1").arg(tm.msec(), 3, 10, QLatin1Char('0'));
    }
    if (isDateTimeType(t)) {
        const QDateTime dt = v.toDateTime();
        return dt.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') +
               dt.time().toString(QStringLiteral("HH:mm:ss")) +
               QStringLiteral("%1").arg(dt.time().msec(), 3, 10, QLatin1Char('0'));
    }
    // 17 significant digits are enough for a double to read back as the same value.
    if (t == QLatin1String("r8")) return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

QString escapeAttr(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        // Line breaks and tabs go out as character references, because an XML parser turns raw
        // ones inside an attribute into spaces.
        case '\r':
            out += QLatin1String("&#13;");
            break;
        case '\n':
            out += QLatin1String("&#10;");
            break;
        case '\t':
            out += QLatin1String("&#9;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// True when the XML declaration names an encoding.
bool declaresEncoding(const QByteArray& bytes) {
    // The declaration has to start at the first byte; a byte order mark or a blank before it
    // counts as no encoding declared.
    if (!bytes.startsWith("<?xml")) return false;
    const qsizetype end = bytes.indexOf("?>");
    // The search stops at the end of the declaration, so the word "encoding" in the data does not
    // count.
    return end > 0 && bytes.left(end).contains("encoding");
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder dec(QStringDecoder::Utf8);
    const QString convertido = dec.decode(bytes); // decoding happens on conversion
    (void)convertido;
    return !dec.hasError();
}

} // namespace

// The first match wins when two names differ only in case; -1 means no such field.
int DataPacket::fieldIndex(const QString& name) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

QVariant DataPacket::value(std::size_t row, const QString& field) const {
    const int i = fieldIndex(field);
    // An unknown field and a row out of range answer the same null as an empty cell, so a caller
    // that must know checks fieldIndex first.
    if (i < 0 || row >= rows.size()) return {};
    return rows[row][static_cast<std::size_t>(i)];
}

void DataPacket::addField(DataPacketField field) {
    fields.push_back(std::move(field));
    // Existing rows get a null for the new field, which keeps them as wide as `fields`; value()
    // indexes them without a further check.
    for (auto& r : rows)
        r.emplace_back();
}

void DataPacket::appendRow(std::vector<QVariant> values) {
    // A short row is filled with nulls and a long one loses its surplus, for the same equal width.
    values.resize(fields.size());
    rows.push_back(std::move(values));
}

DataPacket DataPacket::fromBytes(const QByteArray& bytes) {
    // The family's older programs write packets without an encoding in the
    // declaration and with Windows-1252 bytes; read those as Windows-1252.
    // (converted here, so the parser sees UTF-8 with no encoding declared).
    QByteArray texto = bytes;
    // A lone byte E7, "ç" in Windows-1252, followed by a plain letter is not valid UTF-8, so the
    // whole text is converted. Pure ASCII passes as it is.
    if (!declaresEncoding(bytes) && !isValidUtf8(bytes)) texto = fromCp1252(bytes).toUtf8();
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING; // no NOENT, no DTDLOAD
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadMemory(texto.constData(), static_cast<int>(texto.size()), nullptr, nullptr, options));
    if (!doc) throw DataPacketError(QStringLiteral("O arquivo não é um XML válido."));
    if (doc->intSubset || doc->extSubset)
        throw DataPacketError(QStringLiteral("O arquivo contém uma declaração DOCTYPE, que não é aceita."));
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!isElement(root, "DATAPACKET"))
        throw DataPacketError(
            QStringLiteral("O arquivo não é um pacote de dados (elemento DATAPACKET ausente)."));

    DataPacket p;
    xmlNode* fieldsNode = child(child(root, "METADATA"), "FIELDS");
    for (xmlNode* f = fieldsNode ? fieldsNode->children : nullptr; f; f = f->next) {
        if (!isElement(f, "FIELD")) continue;
        DataPacketField fd;
        fd.name = attr(f, "attrname");
        fd.fieldType = attr(f, "fieldtype");
        // A missing or unreadable number gives 0, which toBytes takes as not given and leaves out.
        fd.width = attr(f, "WIDTH").toInt();
        fd.decimals = attr(f, "DECIMALS").toInt();
        fd.subtype = attr(f, "SUBTYPE");
        fd.required = attr(f, "required").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        if (fd.name.isEmpty()) throw DataPacketError(QStringLiteral("Pacote de dados com campo sem nome."));
        p.fields.push_back(fd);
    }
    if (p.fields.empty()) throw DataPacketError(QStringLiteral("O pacote de dados não define campos."));

    // Rows of a packet saved with a change log carry RowState: 2 marks a
    // deleted row (dropped), 8 the changed values of the row before it
    // (merged into it). Plain packets have no RowState.
    xmlNode* rowData = child(root, "ROWDATA");
    for (xmlNode* r = rowData ? rowData->children : nullptr; r; r = r->next) {
        if (!isElement(r, "ROW")) continue;
        // RowState is tested bit by bit, and a row without it gives 0, a plain row.
        const int state = attr(r, "RowState").toInt();
        std::vector<QVariant> values(p.fields.size());
        std::vector<bool> present(p.fields.size(), false);
        for (std::size_t i = 0; i < p.fields.size(); ++i) {
            bool has = false;
            const QString s = attr(r, p.fields[i].name.toUtf8().constData(), &has);
            if (has) {
                // Values are parsed before the state is looked at, so a bad number raises even in
                // a deleted row.
                values[i] = parseValue(p.fields[i], s);
                present[i] = true;
            }
        }
        if (state & 2) continue;
        // After a row {A, old}, a row with RowState 8 and only the second attribute, "new", leaves
        // {A, new}: absent attributes keep the earlier value. With no row before it, such a row is
        // kept as a row of its own.
        if ((state & 8) && !p.rows.empty()) {
            for (std::size_t i = 0; i < values.size(); ++i)
                if (present[i]) p.rows.back()[i] = values[i];
            continue;
        }
        p.rows.push_back(std::move(values));
    }
    return p;
}

DataPacket DataPacket::load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DataPacketError(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(path));
    try {
        return fromBytes(f.readAll());
    } catch (const DataPacketError& e) {
        // fromBytes does not know the path, so it is added to the message here.
        throw DataPacketError(e.message() + QStringLiteral(" Arquivo: ") + path);
    }
}

QByteArray DataPacket::toBytes() const {
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    x += QStringLiteral("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const DataPacketField& f : fields) {
        x += QStringLiteral("<FIELD attrname=\"%1\" fieldtype=\"%2\"")
                 .arg(escapeAttr(f.name), escapeAttr(f.fieldType));
        if (f.required) x += QStringLiteral(" required=\"true\"");
        if (f.decimals > 0) x += QStringLiteral(" DECIMALS=\"%1\"").arg(f.decimals);
        if (f.width > 0) x += QStringLiteral(" WIDTH=\"%1\"").arg(f.width);
        if (!f.subtype.isEmpty()) x += QStringLiteral(" SUBTYPE=\"%1\"").arg(escapeAttr(f.subtype));
        x += QStringLiteral("/>");
    }
    x += QStringLiteral("</FIELDS><PARAMS/></METADATA><ROWDATA>");
    for (const auto& r : rows) {
        x += QStringLiteral("<ROW");
        for (std::size_t i = 0; i < fields.size() && i < r.size(); ++i) {
            // A null is written as no attribute at all, which fromBytes reads back as null.
            if (r[i].isNull()) continue;
            // Both texts go into one arg() call, which replaces in a single pass, so a value
            // containing "%1" is not taken for a placeholder.
            x += QStringLiteral(" %1=\"%2\"")
                     .arg(escapeAttr(fields[i].name), escapeAttr(formatValue(fields[i], r[i])));
        }
        x += QStringLiteral("/>");
    }
    x += QStringLiteral("</ROWDATA></DATAPACKET>\n");
    return x.toUtf8();
}

void DataPacket::save(const QString& path) const {
    // QSaveFile writes to a temporary file and replaces the target only in commit(). A short write
    // throws before that, and the former file stays as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw DataPacketError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    const QByteArray bytes = toBytes();
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw DataPacketError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
}

} // namespace voxa
