// "Retorno - Banco da Amazonia" (TfrmRetorno_Basa): steps through a BASA
// return file record by record, every field in its panel, and prints the
// received titles matched to the working company's instalments. It writes
// nothing to the database.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;

class TfrmRetorno_Basa : public Form
{
    Q_OBJECT
public:
    explicit TfrmRetorno_Basa(QWidget *parent = nullptr);

    QWidget *pnl_dados;
    QLabel *pnl_codigoregistro, *pnl_remessa, *pnl_convenio, *pnl_nome_empresa, *pnl_codigobanco, *pnl_nome_banco,
        *pnl_dataarquivo, *pnl_nsa, *pnl_layout;
    QLabel *pnl_codigo, *pnl_agenciacred, *pnl_datapagto, *pnl_datacredito, *pnl_codigobarras, *pnl_valor,
        *pnl_tarifa, *pnl_registro, *pnl_agencia_arrecada, *pnl_forma, *pnl_reservado;
    QLineEdit *txtArquivo;
    QLabel *lblArquivo;
    QPushButton *cmdArquivos, *cmdOK, *cmdExtrato, *cmdSair;
    QStatusBar *SB;

    // "OK": the header, then each "G" record with the box "Proximo"
    void cmdOKClick();
    void cmdExtratoClick() { EmitirExtrato(); }
    void EmitirExtrato();

private:
    // the typed file as the installation maps it; empty when there is none
    QString arquivo() const;
};

void RegistrarRetornoBasa();
#pragma GCC visibility pop
