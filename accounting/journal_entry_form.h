// "MANUTENÇÃO LANÇAMENTOS CONTABEIS" (TfrmContabilidade): one entry of the
// journal of the working company, shown from LancamentoContabil, started
// from the posting values another form prepared (they serve this opening
// only: closing the form clears them, saved or not), altered or deleted.
// New, Alter and Delete follow the user's rights on the form's own menu
// item, whoever opened it.
#pragma once
#pragma GCC visibility push(default)

#include "journal_entry.h"

#include "core/ui/form.h"

class ActionList;
class QLabel;
class QLineEdit;
class QMenu;

class TfrmContabilidade : public Form
{
    Q_OBJECT
public:
    explicit TfrmContabilidade(QWidget *parent = nullptr);

    QLineEdit *dbLancamento, *dbData, *dbValor, *dbDocumento;
    // the debited account is dbContaCredito, the credited dbContaDebito
    QLineEdit *dbContaCredito, *dbContaDebito, *dbHistorico;
    QLabel *lblNomeCD, *lblNomeDebito, *lblNomeCC, *lblNomeCredito;
    QLabel *pnlUsuario, *pnlTerminal, *pnlData, *pnlHora, *pnlUltimo;
    ActionList *acoes;
    QMenu *mnuFerramentas;

    enum class Estado { Navegando, Inserindo, Editando };
    Estado estado() const { return estado_; }
    const LancamentoManual &lido() const { return lido_; }

    void Manutencao(int tag);

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void abrir(int numero);
    void mostrar();
    void mostrarContas();
    void atualizarBotoes();
    void novo();
    bool gravar();
    void excluir();
    void pesquisarConta(QLineEdit *campo);
    void lancamentoPadrao();
    bool editando() const { return estado_ != Estado::Navegando; }

    Estado estado_ = Estado::Navegando;
    LancamentoManual lido_;
    int numeroNovo_ = 0;
    bool incluir_ = false, alterar_ = false, deletar_ = false;
};
#pragma GCC visibility pop
