// The company parameters "Parametros" (TCADParametro): the accounts that the
// postings use, the rules for customer and supplier accounts, the SPED
// profile and the electronic-document settings of the working company, on
// the row that the shared company dataset already holds. Only alter, save,
// cancel and exit act; the form neither loads nor closes the dataset, so
// a saved change is what every other form reads at once.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class TCADParametro : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADParametro(QWidget *parent = nullptr);
    ~TCADParametro() override;
    static DefinicaoCadastro definicao();

    // alter only: no new record, no delete
    DireitosCadastro direitos() const override { return {false, true, false}; }

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
