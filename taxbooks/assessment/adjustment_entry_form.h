// "LANÇAMENTO DE IMPOSTOS" (TLCT_IMPOSTO): the adjustment entries of the
// working company, numbered by one sequence for every company (the next is
// the highest of the table + 1, taken again inside the saving transaction),
// with the adjustment code named beside it and searched with F1, the codes
// the SPED Fiscal file declares it by, and the record it belongs to (E111,
// E115 or E116: a later box ticked wins). "Último" shows the company's
// highest number when the form opens.
#pragma once
#pragma GCC visibility push(default)

#include "accounting/registers_base.h"

class QCheckBox;
class QLabel;

class TLCT_IMPOSTO : public CadastroContabil
{
    Q_OBJECT
public:
    explicit TLCT_IMPOSTO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
    static ExtrasCadastro extras();

    QLabel *pnlUltimo;
    QCheckBox *chkE111, *chkE115, *chkE116;

    bool Grava() override;

protected:
    void FormShow() override;
    void NovoRegistro(ClientDataSet &dados) override;
    void Listagem() override;

private:
    void atualizarRegistros();
};

void RegistrarLancamentoImposto();
#pragma GCC visibility pop
