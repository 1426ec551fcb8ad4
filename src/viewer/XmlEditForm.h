// TFormXmlEdit ("Editor de Xml"): the XML viewer the main window's "Abrir
// Arq. XML" opens modally. It reads files and never changes them: the text
// is read-only and there is no save command. What it does is decided by
// XmlEdit; the window shows it and answers its questions.
#pragma once

#include "viewer/XmlEdit.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace voxa::tools {

class VisaoTextoXml;
class XmlTreeModel;

class TFormXmlEdit : public QDialog, private XmlEditJanela {
    Q_OBJECT
public:
    explicit TFormXmlEdit(XmlEditConfig config, QWidget* parent = nullptr);
    ~TFormXmlEdit() override;

    XmlEdit& logica() { return logica_; }

    QComboBox* EditXmlFile() const { return EditXmlFile_; }
    VisaoTextoXml* MemoXml() const { return MemoXml_; }
    QLineEdit* Edit1() const { return Edit1_; }
    QTabWidget* PageControl1() const { return PageControl1_; }
    QLabel* painel(int i) const { return paineis_[i]; }
    QLabel* lblArquivo() const { return lblArquivo_; }
    // Under the tree: says when the tree holds only the file's first elements.
    QLabel* lblLimite() const { return lblLimite_; }
    QTreeView* XmlBrowser() const { return XmlBrowser_; }

    // The commands, as the buttons run them.
    void FormShow();
    void BitBtn1Click();
    void btnLoadClick();
    void BTNCONSULTAClick();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn5Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // XmlEditJanela
    QString escolherArquivo(const QString& pastaInicial, const QString& filtro) override;
    QString escolherPasta() override;
    AgrupamentoContasCorrentes perguntarAgrupamento() override;
    void imprimir(const RelatorioXmlMontado& relatorio, const CabecalhoRelatorioXml& cabecalho,
                  const QString& arquivo) override;
    void posicionar(int linha, int coluna) override;
    void documentoCarregado() override;

    void atualizarPosicao();
    void PageControl1Change(int indice);
    void mostrarArvore();
    // The element column takes at most this share of the tree's width, so
    // the value column stays in sight (a root's schemaLocation is long).
    void limitarColunaElemento();

    XmlEdit logica_;
    XmlTreeModel* modelo_ = nullptr;
    QTabWidget* PageControl1_ = nullptr;
    QComboBox* EditXmlFile_ = nullptr;
    QToolButton* BitBtn1_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    QToolButton* BTNCONSULTA_ = nullptr;
    QPushButton* BitBtn2_ = nullptr;
    QPushButton* BitBtn3_ = nullptr;
    QPushButton* BtnCompara_ = nullptr;
    QPushButton* RzBitBtn1_ = nullptr;
    VisaoTextoXml* MemoXml_ = nullptr;
    QStatusBar* xmlBar_ = nullptr;
    QLabel* paineis_[3] = {};
    QLabel* lblArquivo_ = nullptr;
    QLabel* lblLimite_ = nullptr;
    QPushButton* BitBtn5_ = nullptr;
    QTreeView* XmlBrowser_ = nullptr;
    bool voltandoAba_ = false;
    bool mostrado_ = false;
};

// The viewer over the central data module (DM): AUDESP.INI, the recent-files
// list, the client's CNPJ and year, the report rows and header.
QDialog* criarTFormXmlEdit(QWidget* owner);

} // namespace voxa::tools
