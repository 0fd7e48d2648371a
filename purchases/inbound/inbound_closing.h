// "FECHAMENTO DE NOTA FISCAL DE ENTRADA" (TFECHAMENTO_NFENTRADA): the closing
// values of the inbound invoice shown in the invoice form (totals, taxes,
// volumes, messages, the authorised XML), on a row of its own read by the
// invoice's key. Saving needs a TOTAL above 0 and writes the row in one
// transaction; a row another workstation changed meanwhile is refused.
// "Limprar XML" clears the XML unless the NF-e is authorised (status 100).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class TFECHAMENTO_NFENTRADA : public CadastroBase
{
    Q_OBJECT
public:
    TFECHAMENTO_NFENTRADA(Connection *conexao, int numero, QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    void LimparXML();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    int numero_;
};
#pragma GCC visibility pop
