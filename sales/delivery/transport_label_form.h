// "Etiqueta Transporte" (TfrmEtiquetaPedido): the label of an order's or a
// service order's boxes for the carrier, written to "c:\etiqueta.txt" in the
// label printer's language and sent to a port of the installation.
#pragma once
#pragma GCC visibility push(default)

#include "transport_label.h"

#include "core/ui/form.h"

class Connection;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEtiquetaPedido : public Form
{
    Q_OBJECT
public:
    explicit TfrmEtiquetaPedido(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *txtPedido, *txtOS, *txtVolumes, *txtEspecie;
    QComboBox *txtQuantidade, *cboFrete, *cboPorta, *cboDrive;
    QLineEdit *txtPDManual, *txtOPManual, *txtOSManual, *txtPDSistema, *txtOPSistema, *txtOSSistema;
    QLineEdit *txtFiscalNF, *txtFiscalCupom, *txtFiscalServico;
    QLabel *pnl_cliente, *pnl_destino;
    QPushButton *cmdImprimir, *cmdEnviar, *cmdFinalizar;

    // the label file under the installation's drive-C root
    static QString ArquivoEtiqueta();
    void LocalizarPedido();
    void LocalizarOS();
    // "&Gerar Etiqueta": the file in the chosen language (Zebra: none)
    void Gerar();
    void Enviar();
    // the second sender (no control reaches it): the file's lines cut to 40
    // characters to the port opened as a file
    void EnviarPorLinhas();
    // the label as the fields stand
    EtiquetaTransporte Etiqueta() const;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // the customer's data of the label
    void lerCliente(int cliente);
    void enviar(bool linhasCurtas);
    Connection *conexao_;
    EtiquetaTransporte cliente_;
};

void RegistrarEtiquetaTransporte();
#pragma GCC visibility pop
