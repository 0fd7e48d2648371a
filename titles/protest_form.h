// The protest form of a bill, of either side, on the edit of one row by its
// code (core/forms/maintenance_form.h): the bill typed by its number (Enter
// loads it), the party, issue and due dates, the value, the days overdue
// and their interest on the value, and the protest flag ("SIM" or "NÃO",
// stored as its first letter) with its date; F7 opens the party's
// statement. A save is the side's one update, run again when it meets
// another workstation's lock, refused (nothing written) when another
// workstation changed the protest since it was read.
//
// Each side declares its form in a LadoProtesto: its class, caption,
// names and texts, the order of its rows, its statement; the side's class
// reads and writes its bill and adds the fields of its own (the fees and
// the note of a receivable).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/forms/maintenance_form.h"

#include <QDate>
#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class LayoutCampos;

// a bill as the protest form shows it
struct ParcelaProtesto {
    bool existe = false;
    long long fatura = 0;
    int titulo = 0, parcela = 0; // the title's number (PAGAR, RECEBER) and the instalment
    int parte = 0;               // the supplier's or the customer's code
    QString nomeParte;           // code padded to 5 + "-" + RAZAO
    QDate emissao, vencimento;
    Decimal valor, juroMora;
    QString protesto;   // "S", "N" or empty
    QDate dataProtesto; // invalid when none
    // days from the due date to `hoje` (negative before it) and their
    // interest on the instalment's value
    int atraso(const QDate &hoje) const;
    Decimal juros(const QDate &hoje) const;
};

// how a message of the form is shown
enum class CaixaProtesto { Informacao, Alerta };

struct LadoProtesto {
    const char *classe, *titulo;             // "TPROTESTO_PAGAR", "MANUTENÇÃO DE TITULOS A PAGAR"
    const char *rotuloNumero, *nomeNumero;   // "Número", "txtNumero"
    const char *rotuloParte, *nomeParte;     // "Fornecedor", "lblFornecedor"
    const char *rotuloAtraso;                // "Atraso"
    const char *sufixoAtraso;                // "dias" beside the days (null: none)
    const char *nomeProtesto, *nomeData;     // "cbProtestado", "dbDataProtesto"
    bool valorAntesDoVencimento = false;     // the value's row above the due date's
    bool dataAntesDoProtesto = false;        // the date's row above the flag's
    bool mascaraData = false;                // the date typed in the mask 99/99/9999
    bool vazioComoNao = false;               // a bill without a flag shows "NÃO" (else no choice)
    bool enterNoProtestoPoeHoje = false;     // Enter on the flag while editing dates the protest today
    bool abreComSelecionada = false;         // the form opens with the bill handed over (faturaSelecionada)
    bool avisaNumeroVazio = false;           // Enter on an empty number tells it is not found
    CaixaProtesto naoLocalizado;             // "Registro não localizado !!!"
    const char *dataInvalida;                // a date that is none ("%1": the text typed)
    CaixaProtesto caixaDataInvalida;
    const char *avisoFechar;                 // closing while editing
    bool fecharComoAlerta = false;
    const char *alteradoOutro;               // the save refused over another workstation's change
                                             // (null: the data layer's words for it)
    CaixaProtesto caixaAlterado;
    bool recusaMantemEdicao = false;         // after that refusal the edit stays (else the bill is read again)
    const char *extrato;                     // F7: the party's statement, "TEXTRATO_FORNECEDOR"
    int *parteSelecionada;                   // the party handed over to it: FornecedorSelecionado
    bool extratoDevolveFatura = false;       // a bill picked in the statement (RetornoPesquisa) is loaded
    int *faturaSelecionada = nullptr;        // the bill handed over: FaturaReceber
};

class FormularioProtesto : public FormManutencao
{
    Q_OBJECT
public:
    FormularioProtesto(const LadoProtesto &lado, QWidget *parent);

    QLineEdit *txtDataProtesto;
    QComboBox *cbProtesto;
    QLabel *lblParte, *lblEmissao, *lblVencimento, *lblValor, *lblAtraso, *lblJuros;

    const ParcelaProtesto &lida() const { return lida_; }

protected:
    // ---- the side's own steps
    // the working company's bill of that number (none: not `existe`)
    virtual ParcelaProtesto Ler(long long fatura) = 0;
    // checks the side's own fields; false (told, the focus on the field) to stop
    virtual bool ValidarDoLado() { return true; }
    // writes the protest typed over the bill read; false when its row no
    // longer holds what was read (nothing written)
    virtual bool GravarDoLado(const QString &protesto, const QDate &data) = 0;
    // shows the side's own fields of the bill loaded (editable while editing)
    virtual void MostrarDoLado() {}

    // a row of the form's own fields, after the protest's
    void linha(const char *rotulo, QWidget *controle);
    LayoutCampos *campos() const { return campos_; }

    bool carregar(const QString &numero) override;
    void mostrar() override;
    bool gravar() override;
    bool carregado() const override { return lida_.existe; }
    QString codigoInicial() const override;
    void consultar() override;
    void focarAoAlterar() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void avisar(CaixaProtesto caixa, const QString &texto) const;
    std::optional<QDate> dataDigitada();

    const LadoProtesto &lado_;
    LayoutCampos *campos_;
    ParcelaProtesto lida_;
};
#pragma GCC visibility pop
