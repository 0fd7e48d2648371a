// The settlement form of a bill, of either side: the bill's title, party,
// dates and open amount, the amounts, species, movement and chart accounts
// of the settlement typed, the stamp of who made it. New (F2), save (F5),
// cancel (F6) and close (F9); Ctrl+A releases a back-dated settlement;
// F1 searches the species and the accounts; a settlement shown by its
// number. What the side does with the bill (its defaults, its cheque, its
// postings and its routine) is its own; its layout, its texts, its
// settlement tables and the checks before a save are declared in a
// LadoFormBaixa.
#pragma once
#pragma GCC visibility push(default)

#include "title_settlement.h"

#include "core/ui/form.h"

#include <QDate>
#include <QTime>

#include <functional>
#include <optional>

struct DadosAviso;
struct TextosAviso;
class ActionList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct LadoFormBaixa {
    const LadoBaixa &(*baixa)();
    const char *classe, *titulo;           // "TBAIXA_RECEBER", "MANUTENÇÃO DE CONTAS A RECEBER"
    const char *rotuloAberto, *nomeAberto; // "Valor Receber", "lblValorReceber"
    const char *rotuloParte, *nomeParte;   // "Cliente", "lblCliente"
    const char *rotuloData, *nomeData;     // "Data Recebimento", "dbDataRecebimento"
    const char *rotuloValor, *nomeValor;   // "Valor Recebido", "dbValorRecebido"
    const char *rotuloJuros, *rotuloDesconto, *rotuloEspecie, *rotuloCheque, *textoCheque, *rotuloConta, *nota;
    const char *textoTitulo, *nomeTitulo;  // "Título Recebido com Sucesso", "chkTituloRecebido"
    const char *textoConfirmada;           // "Baixa confirmada na Conta de movimento"
    bool confirmadaPrimeiro = false;       // the confirmation's box above the title's
    bool chequeDigitado = false;           // the cheque's code typed, beside a small "..." button
    const char *menuBaixa;                 // the menu item whose right makes new settlements
    // the company's chart accounts of the settlements (PLANO_BAIXA_, PLANO_DESCONTO_ and
    // PLANO_JURO_ + planosLado), told missing with the tab they are set on
    const char *planosLado, *abaPlanos;    // "RECEBER", "Contas Receber"
    bool planosComoAlerta = false;         // told as a warning (else as information)
    // the checks before a save
    const char *informeEspecie, *informePlano, *baixaNaoAutorizada, *semLancarCaixa;
    bool encerradaComoAlerta = false; // a closed account told as a warning (else as information)
    bool lancarCaixaExato = false;    // the species posts only on "S" (else on anything starting with S)
    // the notice of a saved settlement
    DadosAviso (*lerAviso)(Connection &, int empresa, int numero);
    const char *tituloAviso, *rotuloAviso, *assuntoAviso; // "Aviso de recebimento", "Valor Recebido", "Aviso de Recebimento "
    int *faturaSelecionada, *baixaSelecionada;
};

class FormularioBaixa : public Form
{
    Q_OBJECT
public:
    FormularioBaixa(const LadoFormBaixa &lado, QWidget *parent);

    QLineEdit *dbNumero, *dbFatura, *dbData, *dbValor, *dbJuros, *dbDescontos, *dbEspecie, *dbCheque,
        *dbContaCorrente, *dbPlanoContas, *dbHistorico;
    QPushButton *cmdCheque;
    QLabel *lblTitulo, *lblParcela, *lblValorAberto, *lblDiasAtraso, *lblParte, *lblEmissao, *lblEmissaoSemana,
        *lblVencimento, *lblVencimentoSemana, *lblNomeEspecie, *lblNomeContaCorrente, *lblNomePlanoContas, *lblTotal,
        *lblUsuario, *lblTerminal, *lblData, *lblHora, *pnlStatus;
    QCheckBox *chkTitulo, *chkBaixaConfirmada;
    ActionList *acoes;

    void Manutencao(int tag);
    // the checks of a save: the amounts, the bill and its open amount, the
    // species and the accounts; false (told, the focus on the field) to stop
    bool ValidarDados();
    // the notice of the saved settlement, for the e-mail
    void GerarHTML(int numero);

    bool inserindo() const { return inserindo_; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    // Ctrl+A and F1; true when the key was the form's
    bool TeclaDaBaixa(QKeyEvent *e, bool buscaSemInclusao);

    // Enter on the settlement's number (one shown) or on its chart account
    // (its name, and the history of a new settlement); true when it was one
    bool EnterDaBaixa(QWidget *foco);
    // the date typed into the settlement's date (told, the focus on it, and
    // none when it is not a date)
    std::optional<QDate> DataDigitada();
    // the settlement's fields typed that both sides' records name alike
    template <class Dados> void PreencherBaixa(Dados &d) const
    {
        d.numero = codigoDe(dbNumero);
        d.fatura = codigoDe(dbFatura);
        d.juros = valorDe(dbJuros);
        d.descontos = valorDe(dbDescontos);
        d.especie = codigoDe(dbEspecie);
        d.contaCorrente = codigoDe(dbContaCorrente);
        d.planoContas = codigoDe(dbPlanoContas);
        d.historico = dbHistorico->text().toUpper();
        d.lactoData = QDate::fromString(lblData->text(), QStringLiteral("dd/MM/yyyy"));
        d.lactoHora = QTime::fromString(lblHora->text(), QStringLiteral("hh:mm:ss"));
    }
    // the save through the side's routine, run again when it meets another
    // workstation; a refusal or a database error told, false
    bool GravarBaixa(const std::function<int()> &gravar);
    // asks `pergunta` and, on yes, makes the notice of the settlement
    void OferecerAviso(const char *pergunta, int numero);

    // ---- the side's own steps
    // the history a new settlement proposes
    virtual QString HistoricoDaBaixa() const = 0;
    virtual void Novo() = 0;
    // F5 while a settlement is typed
    virtual void Salvar() = 0;
    // the bill of a settlement shown, as of its date
    virtual void FaturaDaBaixa(int fatura, const QDate &data) = 0;
    // what the side clears beside the fields
    virtual void Limpo() {}

    void limpar();
    void atualizarBotoes();
    void mostrarBaixa(int numero);
    void atualizarTotal();
    int codigoDe(const QLineEdit *e) const;
    Decimal valorDe(const QLineEdit *e) const;
    void ocultarConfirmacoes();
    Connection &conexao() const;

    const LadoFormBaixa &lado_;
    bool inserindo_ = false;

private:
    void liberarData();
    void buscar(QLineEdit *campo, const QString &classe);
};
#pragma GCC visibility pop
