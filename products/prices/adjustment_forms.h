// "REAJUSTE DE PREÇOS": the price of one product, keeping the previous one
// and the date of the change; and "Reajuste de Preços" by brand, group,
// subgroup or for the whole company by a percentage.
#pragma once
#pragma GCC visibility push(default)

#include "price_adjustment.h"

#include "products/tools/tool_form.h"

class ClientDataSet;
class DataSource;
class DBEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// works on the shared product row (VIVudorov.PRODUTO) of the working company
class TREAJUSTE_PRECO : public Form
{
    Q_OBJECT
public:
    explicit TREAJUSTE_PRECO(QWidget *parent = nullptr);

    QLineEdit *txtProduto;
    DBEdit *dbDescricao, *dbPrecoVenda, *dbReajuste, *dbEstoque, *dbPrecoCompra, *dbPrecoCusto;
    QPushButton *cmdCMV, *acAlterar, *acGravar, *acCancelar, *acConsultar, *acSair;
    QLabel *stbStatus;

    ClientDataSet &produto() const;
    // the product of the working company; its price is kept as the previous one
    bool Carregar(int codigo);
    void Manutencao(int tipo);
    void Grava();
    // the sale price of the product as it was when it was last loaded
    const Decimal &precoAnterior() const { return precoAnterior_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool FormCloseQuery() override;
    void FormClose(CloseAction &action) override;

private:
    bool editando() const;
    void atualizarBotoes();
    DataSource *fonte_;
    Decimal precoAnterior_;
};

// the bulk forms: "Indice", "&OK", "&Sair"; the selection field of the
// brand, group or subgroup (none for the general form)
class ReajusteEmLote : public FormFerramenta
{
    Q_OBJECT
public:
    CampoComPainel *selecao = nullptr;
    QLineEdit *txtIndice;
    QPushButton *cmdOK, *cmdSair;
    void cmdOKClick();

protected:
    ReajusteEmLote(const char *classe, SelecaoReajuste tipo, Connection *c, QWidget *parent);
    virtual bool desconto() const { return false; }
    SelecaoReajuste tipo_;
};

class TfrmReajuste_Marca : public ReajusteEmLote
{
    Q_OBJECT
public:
    explicit TfrmReajuste_Marca(Connection *c = nullptr, QWidget *parent = nullptr);
};

class TfrmReajuste_Grupo : public ReajusteEmLote
{
    Q_OBJECT
public:
    explicit TfrmReajuste_Grupo(Connection *c = nullptr, QWidget *parent = nullptr);
};

class TfrmReajuste_Subgrupo : public ReajusteEmLote
{
    Q_OBJECT
public:
    explicit TfrmReajuste_Subgrupo(Connection *c = nullptr, QWidget *parent = nullptr);
};

class TfrmReajuste_Geral : public ReajusteEmLote
{
    Q_OBJECT
public:
    explicit TfrmReajuste_Geral(Connection *c = nullptr, QWidget *parent = nullptr);
    QRadioButton *rbAcrescimo, *rbDesconto;

protected:
    bool desconto() const override;
};

void RegistrarReajustePreco();
#pragma GCC visibility pop
