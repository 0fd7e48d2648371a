// The screens of the printed books: the journal book, the ledger book and
// the balance sheet. Each takes the period and the first page number,
// reads the working company's entries and shows the book in the preview.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/text_report.h"
#include "core/ui/form.h"

#include <QDate>
#include <QString>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

// the frame the book screens share: the title, the fields, "&Imprimir",
// "&Sair" and the status bar
class FormLivroContabil : public Form
{
    Q_OBJECT
public:
    FormLivroContabil(const QString &classe, const QString &caption, const QString &titulo, QWidget *parent);

    QLineEdit *txtDTInicio, *txtDTFinal, *txtPaginaInicial;
    QPushButton *cmdImprimir, *cmdSair;
    QStatusBar *sb;
    TextReport RELATORIO;

    virtual void Imprimir() = 0;

protected:
    void FormShow() override;
    QLineEdit *campo(const QString &nome, const QString &rotulo, const QString &inicial = QString());
    QLabel *painel(const QString &nome);
    void linha(const QString &rotulo, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr);

    // the typed values; a text that is not a date or an integer throws
    QDate inicio() const;
    QDate final() const;
    int paginaInicial() const;

    QFormLayout *campos_;
};

class TRELCONTABILIDADE_DIARIO : public FormLivroContabil
{
    Q_OBJECT
public:
    explicit TRELCONTABILIDADE_DIARIO(QWidget *parent = nullptr);
    void Imprimir() override;
};

class TRELCONTABILIDADE_RAZAO : public FormLivroContabil
{
    Q_OBJECT
public:
    explicit TRELCONTABILIDADE_RAZAO(QWidget *parent = nullptr);

    QLineEdit *txtContaInicial, *txtContaFinal;
    QLabel *pnl_contaInicial, *pnl_descricaoContaInicial, *pnl_contafinal, *pnl_descricaoContaFinal;

    void Imprimir() override;

    // the range of dotted codes, kept from one use of the form to the next
    // for the whole run of the program
    static QString &ContaInicio();
    static QString &ContaFinal();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // Enter in an account field: false when the code is not in the chart
    bool confirmarConta(QLineEdit *campo);
};

class TRELBALANCO_PATRIMONIAL : public FormLivroContabil
{
    Q_OBJECT
public:
    explicit TRELBALANCO_PATRIMONIAL(QWidget *parent = nullptr);

    QLineEdit *txtRodaPE;
    QRadioButton *chkBalancete, *chkBalanco;

    void Imprimir() override;
    // F10 "Corrigir centavos"
    void Centavos();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

inline const QString AvisoContaNaoEncontradaRazao = QStringLiteral("Conta Não Encontrada !!!");
inline const QString AvisoDataInicialBalanco = QStringLiteral("Informe a data inicial !!!");
inline const QString PerguntaConfirmaOperacao = QStringLiteral("Confirma a Operação ?");
// the journal's entries whose account is not in the chart, printed with
// the account's access code
QString AvisoLancamentosSemPlano(int quantidade);
#pragma GCC visibility pop
