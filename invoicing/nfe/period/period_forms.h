// The NF-e tools of a period: "Exportação - NFe Saída / NFe Entrada Emissão
// Própria" (TfrmExportarNFe), "NFe Pendente" (TfrmNFePendente), "Consulta
// NFe Destinada" (TfrmConsultaNFeDest) and its viewer "Detalhe do XML"
// (TformMostraXML). The work itself is in nfe_period.h.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <memory>

class NFeUtil;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

// The widget pointers in these forms have no initialiser unless one is shown, so the constructor
// has to assign each before any handler reads it.
class TfrmExportarNFe : public Form
{
    Q_OBJECT
public:
    explicit TfrmExportarNFe(QWidget *parent = nullptr);
    // Declared here because NFeUtil is only forward-declared: the unique_ptr needs the complete
    // type to delete it, so the body belongs in a source file that includes that type.
    ~TfrmExportarNFe() override;

    QLineEdit *txtDTInicial, *txtDTFinal, *txtPasta;
    QLabel *lblMensagem;
    QPushButton *cmdOK, *cmdSair;
    QStatusBar *sb;
    QLabel *pnlArquivo, *pnlNota;

    void cmdOKClick();

protected:
    void FormShow() override;

private:
    std::unique_ptr<NFeUtil> util_;
};

// Holds no NFeUtil, so unlike the export and query forms it needs no destructor of its own.
class TfrmNFePendente : public Form
{
    Q_OBJECT
public:
    explicit TfrmNFePendente(QWidget *parent = nullptr);

    QTableWidget *dbNFe;
    void dbNFeDblClick(int linha);

protected:
    void FormShow() override;
};

class TfrmConsultaNFeDest : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsultaNFeDest(QWidget *parent = nullptr);
    // Must stay out of line for the same reason as in TfrmExportarNFe: util_ points to a type that
    // is incomplete here.
    ~TfrmConsultaNFeDest() override;

    QLineEdit *edUltNSURecebido, *edResultado, *edMaxNSU, *edQtdeDoctos;
    QPlainTextEdit *rtfDadosMsg, *rtfRetWS, *mmListaDFe;
    QTableWidget *sg;
    QPushButton *btEnviaEvento, *btSair;
    QStatusBar *SB;
    QLabel *pnlStatus;

    void btEnviaEventoClick();
    void sgSelectCell(int linha);

protected:
    void FormShow() override;

private:
    QGroupBox *grupo(const QString &titulo, QWidget *conteudo);
    QList<QGroupBox *> grupos_;
    // These start as null, so code can test whether a box has been built yet.
    QGroupBox *gResultado_ = nullptr, *gMax_ = nullptr, *gQtde_ = nullptr, *gGrade_ = nullptr;
    std::unique_ptr<NFeUtil> util_;
};

class TformMostraXML : public Form
{
    Q_OBJECT
public:
    // The owner has no default, so the caller must pass one explicitly, even if null.
    TformMostraXML(QWidget *owner, const QString &documento, const QString &esquema);

    QPlainTextEdit *rtfXML;
    QPushButton *btFechar;
    QString documento() const { return documento_; }
    QString esquema() const { return esquema_; }

private:
    QString documento_, esquema_;
};

void RegistrarFormulariosPeriodoNFe();
#pragma GCC visibility pop
