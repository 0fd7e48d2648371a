// The plant's two label dialogs: TfrmEtiquetaProducao "Etiqueta Caixa"
// (the box label of a customer's documents and up to six products, file
// c:\caixa.txt) and TfrmEtiquetaSobra "Etiqueta" (a label per reel of the
// current order with leftover paper, file c:\sobra.txt), both under the
// installation's drive-C root, sent to a label port of the installation.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QString>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

// What a production order hands to the box label it opens: its customer,
// its sales order and its own number, its product and quantity. Taken by
// the next box label form shown, and by that one only.
struct EtiquetaDaOrdem {
    long long cliente = 0, pedido = 0, ordem = 0, produto = 0;
    QString quantidade;
};
void EtiquetaCaixaDaOrdem(const EtiquetaDaOrdem &dados);

class TfrmEtiquetaProducao : public Form
{
    Q_OBJECT
public:
    explicit TfrmEtiquetaProducao(QWidget *parent = nullptr);
    static QString Arquivo();

    QLineEdit *txtCliente, *txtRazao, *txtFabricacao, *txtConferente;
    QLineEdit *txtPDSistema, *txtOPSistema, *txtOSSistema, *txtFiscalNF, *txtFiscalCupom, *txtFiscalServico;
    std::array<QLineEdit *, 6> txtProduto{}, txtQTD{}, txtDescricao{};
    QComboBox *txtQuantidade, *cboPorta, *cboDrive;
    QPushButton *cmdImprimir, *cmdEnviar, *cmdFinalizar;

    bool GerarEtiqueta();
    void cmdEnviarClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void procurarCliente();
    void procurarProduto(int linha);
};

class TfrmEtiquetaSobra : public Form
{
    Q_OBJECT
public:
    explicit TfrmEtiquetaSobra(QWidget *parent = nullptr);
    static QString Arquivo();

    QLineEdit *txtQuantidade;
    QComboBox *cboPorta, *cboDrive;
    QPushButton *cmdGerar, *cmdEnviar, *cmdFinalizar;

    bool GerarEtiqueta();
    void cmdEnviarClick();
};

void RegistrarEtiquetasProducao();
#pragma GCC visibility pop
