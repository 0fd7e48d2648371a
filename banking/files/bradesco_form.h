// "Remessa Bradesco" (TfrmRemessa237): the Bradesco CNAB 400 remittance of a
// slip setup's open instalments and the settlement from the bank's return.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/bank_file_form.h"

class TfrmRemessa237 : public FormularioArquivoBanco
{
    Q_OBJECT
public:
    explicit TfrmRemessa237(QWidget *parent = nullptr);

protected:
    void escreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, int sequencia,
                         const std::vector<ParcelaRemessa> &parcelas) override;
    LeituraRetorno lerRetorno(const QStringList &linhas) override;
};

void RegistrarRemessaBradesco();
#pragma GCC visibility pop
