// The tax-set register "MANUTENÇÃO - CONJUNTOS DE TRIBUTAÇÃO"
// (TfrmCadConjuntoTributacao): the row of CONJUNTO_TRIBUTACAO from which
// document items take their fiscal data, for one company, transaction, tax
// group and pair of states.
//
// Only a supervisor (UsuarioSuper "S", or the user "SUPERVISOR") changes
// sets; anyone else reads them: "Acesso negado !" on show, no action that
// writes, no typing, no replication. The save runs the rule table of
// ValidarConjunto (a set changed to the five values of another is refused as
// a new one is) and writes the set in one transaction, numbering a new set
// there. Deleting a set deletes its accumulator rows with it.
//
// The form opens on the set named by the hand-over values TributacaoTransacao,
// TributacaoGrupo, TributacaoUFOrigem and TributacaoUFDestino of the working
// company (none: empty), or on a key given with AbrirConjunto.
#pragma once
#pragma GCC visibility push(default)

#include "tax_set_rules.h"
#include "tax_set_store.h"

#include "core/forms/register_form.h"

class QLabel;
class QPushButton;

class TfrmCadConjuntoTributacao : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadConjuntoTributacao(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    // the users who may change sets
    static bool PodeAlterarConjuntos();

    // shows the set with this key; true when found
    bool AbrirConjunto(const ChaveConjunto &chave);
    ChaveConjunto chaveAtual();
    // the defaults of the working company's regime, read when shown
    const PadroesRegime &padroes() const { return padroes_; }

    QPushButton *btnTransacao = nullptr;
    QPushButton *btnAliquota = nullptr;
    QPushButton *btnReplicacao = nullptr;
    QPushButton *btnAliquotasIbsCbs = nullptr;
    QLabel *lblNomeTransacao = nullptr;
    QLabel *lblNomeGrupo = nullptr;
    QLabel *lblOperacao = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    DireitosCadastro direitos() const override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool Validar() override;
    void Excluir(ClientDataSet &dados) override;
    void FocarEdicao() override;

private:
    void novo(ClientDataSet &dados);
    void atualizarNomes();
    // Enter in a field; false keeps the focus there
    bool enterTransacao();
    bool enterCfop();
    bool enterAliquota();
    void enterDestino();
    void pesquisarCampo(const QString &controle);
    void focarCampo(FocoConjunto foco, bool primeiraPagina);
    // the IBS/CBS codes checked against the official tables; false with
    // the message shown
    bool validarIbsCbs();
    void abrirTransacoes();
    void abrirAliquota();
    void replicar();

    EmpresaFiscal empresa_;
    PadroesRegime padroes_;
    int grupo_ = 0;
};
#pragma GCC visibility pop
