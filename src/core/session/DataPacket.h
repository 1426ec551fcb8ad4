// Client-dataset XML data packets: the file format of the court chart
// PLANO_AUDESP.XML (shipped with the family's table definitions) and of the
// recent-files list ARQAUDESPRECENTE.XML.
//
//   <DATAPACKET Version="2.0">
//     <METADATA><FIELDS>
//       <FIELD attrname="ARQUIVO" fieldtype="string" WIDTH="255"/>
//       <FIELD attrname="DATAHORA" fieldtype="dateTime"/>
//     </FIELDS><PARAMS/></METADATA>
//     <ROWDATA><ROW ARQUIVO="C:\x.xml" DATAHORA="20170301T10:20:30000"/></ROWDATA>
//   </DATAPACKET>
//
// The field definitions come first, then one ROW element per record whose
// attributes carry the values; a missing attribute is a null value. Reading
// goes through libxml2 without network access, entity expansion or DTD
// loading; a document with a DOCTYPE is refused. Writing is our own
// serialiser (UTF-8), to a temporary file renamed into place.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace voxa {

class DataPacketError : public std::runtime_error {
public:
    explicit DataPacketError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

struct DataPacketField {
    QString name;      // attrname
    QString fieldType; // "string", "i4", "r8", "fixed", "date", "dateTime", "bin.hex" ...
    int width = 0;     // WIDTH (strings, fixed)
    int decimals = 0;  // DECIMALS (fixed)
    QString subtype;   // SUBTYPE ("Text" for memos)
    bool required = false;
};

class DataPacket {
public:
    std::vector<DataPacketField> fields;
    // One vector per row, in field order. Values: QString (strings, memos,
    // exact decimals as their text), qlonglong (integers), double (r8),
    // bool, QDate, QTime, QDateTime; a null QVariant for a missing value.
    std::vector<std::vector<QVariant>> rows;

    // -1 when the packet has no such field (names compared without regard to case).
    int fieldIndex(const QString& name) const;
    QVariant value(std::size_t row, const QString& field) const;
    void addField(DataPacketField field);
    void appendRow(std::vector<QVariant> values);

    // Parsing; throws DataPacketError with a Portuguese message.
    static DataPacket fromBytes(const QByteArray& bytes);
    static DataPacket load(const QString& path);

    QByteArray toBytes() const;
    // Writes the packet atomically; throws DataPacketError on failure.
    void save(const QString& path) const;
};

} // namespace voxa
