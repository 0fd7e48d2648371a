// "Remessa/Retorno - Boleto" (TfrmRemessaBoleto): the remittance and return
// screen of the banks the slip kit writes and reads. The bank is the one of
// the slip setup typed in txtCodigo: its kit class writes the remittance in
// the layout chosen (cbLayout) and reads the return, whose paid titles are
// settled by the one return settlement.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/bank_file_form.h"

class QComboBox;

class TfrmRemessaBoleto : public FormularioArquivoBanco
{
    Q_OBJECT
public:
    explicit TfrmRemessaBoleto(QWidget *parent = nullptr);

    QComboBox *cbLayout; // "CNAB 400", "CNAB 240"

protected:
    QString nomeArquivoRemessa(int sequencia) const override;
    int comprimentoRemessa() const override { return 0; } // 240 or 400, checked by the kit's writer
    void escreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, int sequencia,
                         const std::vector<ParcelaRemessa> &parcelas) override;
    LeituraRetorno lerRetorno(const QStringList &linhas) override;
};

void RegistrarRemessaBoletoKit();
#pragma GCC visibility pop
