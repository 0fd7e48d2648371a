// "Remessa CrediSIS" (TfrmRemessa097): the CrediSIS remittance of a slip
// setup's open instalments, the settlement from the cooperative's return and
// the statement of the titles received on the day.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/bank_file_form.h"

class TfrmRemessa097 : public FormularioArquivoBanco
{
    Q_OBJECT
public:
    explicit TfrmRemessa097(QWidget *parent = nullptr);

    QLineEdit *txtRemessa; // the file the next remittance goes to

protected:
    void escreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, int sequencia,
                         const std::vector<ParcelaRemessa> &parcelas) override;
    LeituraRetorno lerRetorno(const QStringList &linhas) override;
};

// the remittance form and the movement file's form
void RegistrarFormulariosCrediSIS();
#pragma GCC visibility pop
