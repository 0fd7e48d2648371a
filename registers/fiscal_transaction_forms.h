// The fiscal transactions of the working company, "MANUTENÇÃO DE TRANSAÇÃO"
// (TCADTRANSACAO): an entry or an exit, within the state, between states or
// with abroad (the first CFOP digit of its documents), with its stock,
// accounting and salesperson-app switches. Codes are the company's highest
// plus one; the save checks the accounting accounts when the transaction is
// posted to accounting, and that the operation kind belongs to the
// direction (1, 2, 3 entries; 5, 6, 7 exits).
//
// A transaction brought up (new, search, Enter in the code) is handed to a
// tax set started next through TributacaoTransacao.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

#include <memory>

class ListagemCadastro;
class ReportDocument;

class TCADTRANSACAO : public CadastroBase
{
    Q_OBJECT
public:
    TCADTRANSACAO(::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    explicit TCADTRANSACAO(QWidget *parent = nullptr);
    ~TCADTRANSACAO() override;
    static DefinicaoCadastro definicao();

    const ReportDocument *Impresso() const;
    void Manutencao(ClientDataSet &dados, int tag) override;

protected:
    // a code that tax sets still name is kept
    void Excluir(ClientDataSet &dados) override;
    // leaving while typing asks whether to save: Yes saves (when the checks
    // pass; else the form stays), No drops the changes
    bool FormCloseQuery() override;
    void NovoRegistro(ClientDataSet &dados) override;
    bool Validar() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void CarimbarAuditoria(ClientDataSet &dados) override;
    // "LISTA DE TRANSACAO" of the working company
    void Listagem() override;

private:
    void entregar();
    std::unique_ptr<ListagemCadastro> listagem_;
};
#pragma GCC visibility pop
