// The grids of the selection window.
#include "procurement/selecao/ui/GradeSelecao.h"

#include "core/base/FormatoTela.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace voxa::procurement::selecao::ui {

namespace {

using F = Formato;

// Defines the columns of each grid and the model that shows a data module list through them.
// ModeloGrade keeps no records: data() finds the column's field name in the table and reads the
// value from the list at that moment, and the list's resets and changes are passed on to the view.
// The order of a table's entries is the order of the grid's columns. The Status letter becomes a
// picture in two steps, figuraDoMarcador for the number and figuraMarcador for the drawing, and
// the dialog's legend uses the second one too.
const std::vector<ColunaGrade> kLicitacao = {
    {"Status", "ENVIOU_TCE", F::Marcador},
    {"Dt.Envio", "DTENVIO_TCE", F::Data},
    {"Cód. Licitação (TC)", "CODTCE"},
    {"Proc. Licitatório", "PROCLIC"},
    {"Ent.", "EMPRESA"},
    {"Modalidade", "LICIT", F::Texto, false, 28},
    {"Nº", "NUMPRO"},
    {"Situação", "SITUACAO", F::Texto, false, 15},
    {"Total Cotado (Valor Previsto)", "VALORCOT", F::Valor, true},
    {"Total da Licitação", "VALORLIC", F::Valor, true},
    {"Proc. Administrativo", "PROCESSO"},
    {"Ano Proc. Adm.", "PROCESSO_ANO"},
    {"Objeto", "DISCR", F::Texto, false, 40},
    {"Dt. Edital / Ratificação", "DATAE", F::Data},
    {"Hr. Edital / Ratificação", "HORABE"},
    {"Dt.Realização", "DTREAL", F::Data},
    {"Hr.Realiz.", "HORREAL"},
    {"Tipo", "TIPOLIC"},
    {"Dt. Encerramento", "DTENC", F::Data},
    {"Hr. Encerramento", "HORENC"},
    {"Reg. Preço", "REGPRECO"},
    {"Prazo de Validade", "DTPRAZO", F::Data},
    {"Nº Controle Ata Reg. Preço", "CONTROLE_ATA_RP"},
    {"Chamamento Público", "DESC_CHAMADAPUB"},
    {"Carona", "DESC_CARONA"},
    {"Nome do Órgão Detentor (Carona)", "NOME_ORGAO_CARONA_RP", F::Texto, false, 30},
    {"Data da Autorização (Carona)", "DTAUTORIZA_CARONA_RP", F::Data},
};
const std::vector<ColunaGrade> kAjuste = {
    {"Status", "ENVIOU", F::Marcador},
    {"Dt. Envio", "DTENVIO", F::Data},
    {"Cód. Ajuste", "CODAJUSTE"},
    {"Proc.Licit.", "PROCLIC"},
    {"Ent.", "EMPRESA"},
    {"Instrumento", "NOMEINSTR"},
    {"Num.Instrumento", "NUMINSTRUMENTO"},
};
const std::vector<ColunaGrade> kAditivo = {
    {"Status", "ENVIOU_TCE", F::Marcador},
    {"Dt. Envio", "DTENVIO_TCE", F::Data},
    {"Cód.Ajuste", "AJUSTE_AUDESP"},
    {"Contrato", "CONTRATO"},
    {"Termo", "TERMO"},
    {"Licitação", "PROCLIC"},
};
const std::vector<ColunaGrade> kEmpenho = {
    {"Status", "ENVIOU_TCE", F::Marcador},
    {"Dt.Envio", "DTENVIO_TCE", F::Data},
    {"Empenho", "NEMPG"},
    {"Ent.", "EMPRESA"},
    {"Proc.Licit.", "PROCLIC"},
    {"Contrato", "CONTRATO"},
    {"Cod.Ajuste", "CODAJUSTE"},
    {"Fornecedor", "NOMEFOR", F::Texto, false, 30},
};
const std::vector<ColunaGrade> kRegistroObra = {
    {"Status", "ENVIOU_TCE_CADOBRA", F::Marcador},
    {"Dt.Envio", "DTENVIO_TCE_CADOBRA", F::Data},
    {"Proc.Lic.", "PROCLIC"},
    {"Instrumento", "NOMEINSTR"},
    {"Num.Instrumento", "NUMINSTRUMENTO"},
    {"Ano da Obra", "ANO"},
    {"Número da Obra", "SEQUENCIAL"},
};
const std::vector<ColunaGrade> kExecucao = {
    {"Status", "ENVIOU_TCE", F::Marcador},
    {"Dt.Envio", "DTENVIO_TCE", F::Data},
    {"Cod.Exec.", "ID"},
    {"Proc.Lic.", "PROCLIC"},
    {"Instrumento", "INSTRUMENTO"},
    {"Num.Instrumento", "NUMINSTRUMENTO"},
    {"Situação", "SITUACAO", F::Texto, false, 40},
    {"Total Liquidado", "TOTLIQ", F::Valor},
};
const std::vector<ColunaGrade> kDocumentoFiscal = {
    {"Status", "ENVIOU_DOC_TCE", F::Marcador},
    {"Dt.Envio", "DTENVIO_DOC_TCE", F::Data},
    {"Empenho", "NEMPG"},
    {"Liq.", "NUMSUB"},
    {"Licitação", "PROCLIC"},
    {"Contrato", "CONTRATO"},
    {"Medição", "NUMEROMEDICAO"},
    {"Tipo Documento", "TIPODOC", F::Texto, false, 22},
    {"N.º Doc.", "DOCUMENTO"},
    {"Descrição", "DESCRICAO", F::Texto, false, 30},
    {"Dt.Doc.", "DTDOC", F::Data},
    {"Vlr.Doc.", "VALORDOC", F::Valor},
};
const std::vector<ColunaGrade> kPagamento = {
    {"Status", "ENVIOU_TCE", F::Marcador},
    {"Dt.Envio", "DTENVIO_TCE", F::Data},
    {"Empenho", "NEMPG"},
    {"Liq.", "NUMLIQ"},
    {"Parc.", "NUMSUB"},
    {"Proc.Lic.", "PROCLIC"},
    {"Contrato", "CONTRATO"},
    {"Medição", "NUMEROMEDICAO"},
    {"Tipo Doc.", "TIPODOC", F::Texto, false, 22},
    {"Nº Documento", "DOCUMENTO"},
    {"Ord.Pag.", "ORDPGSEQ"},
    {"Dt.Pagto", "DTPAGO", F::Data},
    {"Vlr.Pagto", "VALORPAGO", F::Valor},
};

// Row backgrounds by record number (odd, even) and the licitação font
// colours by situation.
const QColor kFundoImpar(239, 239, 230);
const QColor kFundoPar(247, 247, 239);
// Font colours of the licitação rows, chosen by the COMP field in ModeloGrade::data: this one for
// "3", the next for values outside "0" to "3".
const QColor kEncerrada(0, 0, 128);
const QColor kOutraSituacao(255, 0, 0);

} // namespace

// The tables are constants that last as long as the program, so the returned reference does not
// expire. The order of the cases has no effect on the tabs.
const std::vector<ColunaGrade>& colunasDaGrade(Lista lista) {
    switch (lista) {
    case Lista::Licitacao:
        return kLicitacao;
    case Lista::Ajuste:
        return kAjuste;
    case Lista::Empenho:
        return kEmpenho;
    case Lista::RegistroObra:
        return kRegistroObra;
    case Lista::Aditivo:
        return kAditivo;
    case Lista::Execucao:
        return kExecucao;
    case Lista::DocumentoFiscal:
        return kDocumentoFiscal;
    case Lista::Pagamento:
        return kPagamento;
    }
    // A value outside the cases falls back to the licitação columns, so the caller still gets a
    // usable table.
    return kLicitacao;
}

// Draws the picture anew at each call on a transparent 16 by 16 square. A number other than 0, 1
// or 2 gives an empty picture. The coordinates end in .5 so that a line one pixel wide covers one
// row of pixels instead of being blurred over two: the box runs from 2.5 to 13.5.
QPixmap figuraMarcador(int figura) {
    QPixmap p(16, 16);
    // A new QPixmap has undefined contents, so it must be cleared before anything is drawn.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (figura) {
    case 0: // an empty box
        g.setPen(QPen(QColor(128, 128, 128), 1));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(2.5, 2.5, 11, 11));
        break;
    case 1: { // a box with a green tick
        g.setPen(QPen(QColor(0, 100, 0), 1));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(2.5, 2.5, 11, 11));
        QPainterPath tique;
        tique.moveTo(4.5, 8);
        tique.lineTo(7, 11);
        tique.lineTo(12, 4.5);
        g.setPen(QPen(QColor(0, 150, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPath also fills an open path as if it were closed, so with the box's white brush
        // still set the inside of the tick would be painted over.
        g.setBrush(Qt::NoBrush);
        g.drawPath(tique);
        break;
    }
    case 2: { // a blue sheet with its corner folded: already in a file
        QPainterPath folha;
        folha.moveTo(3.5, 1.5);
        folha.lineTo(9.5, 1.5);
        folha.lineTo(12.5, 4.5);
        folha.lineTo(12.5, 14.5);
        folha.lineTo(3.5, 14.5);
        folha.closeSubpath();
        g.setPen(QPen(QColor(0, 0, 128), 1));
        g.setBrush(QColor(110, 150, 220));
        g.drawPath(folha);
        g.setPen(QPen(Qt::white, 1));
        for (double y : {6.5, 9.0, 11.5})
            g.drawLine(QPointF(5, y), QPointF(11, y));
        break;
    }
    default:
        break;
    }
    return p;
}

// Turns the Status letter into the picture number: "S" is 2, "X" is 1, "N" or blank is 0. Spaces
// around the letter are ignored, but its case counts, so " S " gives 2 and "s" gives -1. For -1
// the cell has neither picture nor tool tip.
int figuraDoMarcador(const QString& marcador) {
    const QString m = marcador.trimmed();
    if (m == QLatin1String("S")) return 2;
    if (m.isEmpty() || m == QLatin1String("N")) return 0;
    if (m == QLatin1String("X")) return 1;
    return -1;
}

// The model refers to the list without owning it, so the list must outlive the model.
ModeloGrade::ModeloGrade(ListaRegistros& lista, Lista tipo, QObject* parent)
    : QAbstractTableModel(parent)
    , lista_(lista)
    , tipo_(tipo)
    , colunas_(colunasDaGrade(tipo)) {
    // Both halves of the reset are passed on at the moment they happen. rowCount and data read the
    // list directly, so the view has to know of the reset before the rows change, or it would use
    // indexes of records that are gone.
    connect(&lista_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&lista_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    // The list's own columns do not match the grid's, so the changed range is not translated: the
    // whole grid is announced as changed. With no rows the last index would be invalid, hence the
    // test.
    connect(&lista_, &QAbstractItemModel::dataChanged, this, [this] {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

// A list that is not open counts as empty, so its rows are not asked for. Cells have no children
// in a table, so a valid parent also gives 0.
int ModeloGrade::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !lista_.aberta() ? 0 : lista_.linhas();
}

int ModeloGrade::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

// Gives the field behind a grid column, or an empty string for a column out of range, such as the
// -1 of an invalid index.
QString ModeloGrade::campo(int coluna) const {
    if (coluna < 0 || coluna >= columnCount()) return {};
    return QString::fromLatin1(colunas_[static_cast<std::size_t>(coluna)].campo);
}

// Finds the Status column by its format, because the field's name differs between lists (ENVIOU,
// ENVIOU_TCE, ENVIOU_DOC_TCE). It is the first entry in every table above, so the result is 0 for
// them; -1 would mean a table without one.
int ModeloGrade::colunaMarcador() const {
    for (std::size_t i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].formato == Formato::Marcador) return static_cast<int>(i);
    return -1;
}

QVariant ModeloGrade::data(const QModelIndex& index, int role) const {
    // rowCount is 0 while the list is closed, so this test also stops reads through an old index
    // after it closes.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ColunaGrade& c = colunas_[static_cast<std::size_t>(index.column())];
    const QString nome = QString::fromLatin1(c.campo);
    switch (role) {
    case Qt::DisplayRole: {
        const db::Value& v = lista_.valor(index.row(), nome);
        // Null is handled before the conversions below, so an absent date or amount shows as an
        // empty cell.
        if (v.isNull()) return QString();
        switch (c.formato) {
        case Formato::Marcador:
            // The letter itself is not shown; the picture and the tool tip stand for it.
            return {};
        case Formato::Data:
            return formataDataTela(v.toDate());
        case Formato::Valor:
            return formataValorTela(v.toMoney());
        case Formato::Texto:
            // Columns declared as text may still hold dates or times, such as the "Hr." columns,
            // so the type of the value decides here. A time of 09:05:30 is shown as 09:05.
            if (v.type() == db::Value::Type::Date || v.type() == db::Value::Type::Timestamp)
                return formataDataTela(v.toDate());
            if (v.type() == db::Value::Type::Time) return v.toTime().toString(QStringLiteral("HH:mm"));
            return lista_.texto(index.row(), nome);
        }
        return {};
    }
    case Qt::DecorationRole: {
        if (c.formato != Formato::Marcador) return {};
        const int f = figuraDoMarcador(lista_.texto(index.row(), nome));
        if (f < 0) return {};
        return figuraMarcador(f);
    }
    case Qt::ToolTipRole:
        if (c.formato != Formato::Marcador) return {};
        switch (figuraDoMarcador(lista_.texto(index.row(), nome))) {
        case 0:
            return QStringLiteral("Desmarcado");
        case 1:
            return QStringLiteral("Selecionado para Geração do XML");
        case 2:
            return QStringLiteral("Já Gerado em Arquivo XML");
        default:
            return {};
        }
    case Qt::BackgroundRole:
        // Record numbers count from 1.
        return (index.row() + 1) % 2 == 1 ? kFundoImpar : kFundoPar;
    case Qt::ForegroundRole: {
        // Only the licitação list is coloured by situation; the rows of the others are black.
        if (tipo_ != Lista::Licitacao) return QColor(Qt::black);
        const QString comp = lista_.texto(index.row(), QStringLiteral("COMP"));
        if (comp == QLatin1String("0") || comp == QLatin1String("1") || comp == QLatin1String("2"))
            return QColor(Qt::black);
        return comp == QLatin1String("3") ? kEncerrada : kOutraSituacao;
    }
    case Qt::FontRole:
        if (!c.negrito) return {};
        {
            // Only the bold attribute is set in this font; Qt's item delegate fills in the family
            // and size from the grid's font.
            QFont f;
            f.setBold(true);
            return f;
        }
    case Qt::TextAlignmentRole:
        // The flags are wrapped in a QVariant explicitly, since their combination is a flag type
        // and not a plain integer.
        if (c.formato == Formato::Valor) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

// Gives titles for the horizontal header only. montaGrade also calls it to measure the columns.
// Titles hold accented letters and are read as UTF-8, unlike the field names, which are plain
// ASCII.
QVariant ModeloGrade::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(colunas_[static_cast<std::size_t>(section)].titulo);
}

} // namespace voxa::procurement::selecao::ui
