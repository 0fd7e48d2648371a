// "RELATÓRIO": the forms of the entry book (TRELREGISTRO_ENTRADA,
// "Registro - Entrada") and of the exit book (TRELREGISTRO_SAIDA,
// "Registro - Saída") on one frame: the month and year of the book (the
// working period when shown; Enter in the year sets the book's period to
// the whole month and enables printing, without touching the working
// period), the book number, the first and last page, the pages the terms
// declare and the terms check box. A month or year changed afterwards
// disables printing until Enter is pressed in the year again.
#pragma once
#pragma GCC visibility push(default)

#include "book_frame.h"
#include "exit_book.h"

#include "core/report/text_report.h"
#include "core/ui/form.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStatusBar;

class TRELREGISTRO : public Form
{
    Q_OBJECT
public:
    QLineEdit *txtMes, *txtAno;
    QLineEdit *txtLivro, *txtPaginaInicial, *txtPaginaFinal, *txtNumeroPaginas;
    QCheckBox *chkTermos;
    QLabel *lblTitulo;
    QPushButton *cmdSair;
    QStatusBar *SB;

    // the report of the last print (readable after the preview closed)
    TextReport RELATORIO;

    // Enter in the year: the book period of the month typed
    void txtAnoKeyPress();
    // the book period confirmed by the last Enter in the year (invalid dates
    // while none is)
    QDate Inicio() const { return inicio_; }
    QDate Fim() const { return fim_; }

protected:
    TRELREGISTRO(const QString &nome, const QString &titulo, QWidget *parent);
    // the print buttons of the form, enabled by the period
    void adicionarBotoes(const QList<QPushButton *> &botoes);
    // Enter in "Página Final" fills "Número Páginas"
    void setCalculaPaginas(bool on) { calculaPaginas_ = on; }
    // reads the parameters and the company, lays the book out with
    // `livro`, tells its warnings and opens the preview
    void Imprimir(const std::function<QStringList(TextReport &, const EmpresaLivro &, const ParametrosLivro &)> &livro);

    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void periodo(bool confirmado);
    bool parametros(ParametrosLivro &p);

    QList<QPushButton *> botoes_;
    QDate inicio_, fim_;
    bool calculaPaginas_ = false;
};

class TRELREGISTRO_ENTRADA : public TRELREGISTRO
{
    Q_OBJECT
public:
    explicit TRELREGISTRO_ENTRADA(QWidget *parent = nullptr);
    QPushButton *cmdOK;
    void cmdOKClick();
};

class TRELREGISTRO_SAIDA : public TRELREGISTRO
{
    Q_OBJECT
public:
    explicit TRELREGISTRO_SAIDA(QWidget *parent = nullptr);
    QPushButton *cmdICMS, *cmdST, *cmdIPI;
    void cmdICMSClick();
    void cmdSTClick();
    void cmdIPIClick();

private:
    void imprimir(VarianteSaida v);
};

void RegistrarLivrosFiscais();
#pragma GCC visibility pop
