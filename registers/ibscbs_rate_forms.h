// The rates of the IBS and the CBS by the date they take effect ("ALÍQUOTAS
// DO IBS E DA CBS", TfrmCadAliquotaIbsCbs), kept by the accountant: an NF-e
// or NFC-e takes the row of the latest date not after its emission, and a
// row of another year than the document's is refused when it is built.
// Each rate is a percentage from 0 to 100. Opened from the tax-set register.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class TfrmCadAliquotaIbsCbs : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadAliquotaIbsCbs(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void FormShow() override;
    bool Validar() override;
};
#pragma GCC visibility pop
