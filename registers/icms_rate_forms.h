// The ICMS rates "MANUTENÇÃO DE ALIQUOTAS" (TCADALIQUOTA): a coded ICMS
// percentage with the flags the invoices read beside the tax set (exempt,
// reduced base, tax substitution). Codes come from GEN_ALIQUOTA, which the
// form raises to the highest code when shown. Kept on the main data
// module's ALIQUOTA dataset, whose rate it shows as it finds it (the tax-set
// register loads the set's rate there before opening it).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

#include <memory>

class ListagemCadastro;
class ReportDocument;

class TCADALIQUOTA : public CadastroBase
{
    Q_OBJECT
public:
    // on the main data module's ALIQUOTA chain
    TCADALIQUOTA(::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    // on a dataset of its own
    explicit TCADALIQUOTA(QWidget *parent = nullptr);
    ~TCADALIQUOTA() override;
    static DefinicaoCadastro definicao();

    const ReportDocument *Impresso() const;

protected:
    // a code that tax sets still name is kept
    void Excluir(ClientDataSet &dados) override;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    // "LISTA DE ALIQUOTAS": code, description, the base and substitution flags
    void Listagem() override;

private:
    std::unique_ptr<ListagemCadastro> listagem_;
};
#pragma GCC visibility pop
