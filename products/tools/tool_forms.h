// The bulk product tools: tax group of a product group, NCM of a brand,
// zeroing stock, the sold quantity of a period (MEDIA), supplier and
// reference from the purchases, and the cost of the order items.
#pragma once
#pragma GCC visibility push(default)

#include "tool_form.h"

class QLineEdit;
class QPushButton;

// "Grupo Produto - > Grupo Tributação"
class TfrmGrupoProduto : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TfrmGrupoProduto(Connection *c = nullptr, QWidget *parent = nullptr);
    CampoComPainel *grupo, *tributacao;
    QPushButton *cmdOk, *cmdFinalizar;
    void cmdOkClick();
};

// "NCM - Marcas"
class TfrmNCMMarca : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TfrmNCMMarca(Connection *c = nullptr, QWidget *parent = nullptr);
    CampoComPainel *marca;
    QLineEdit *txtNCM;
    QPushButton *cmdOK, *cmdSair;
    void cmdOKClick();
};

// "Zerar Estoque"
class TfrmZerarEstoque : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TfrmZerarEstoque(Connection *c = nullptr, QWidget *parent = nullptr);
    QPushButton *cmdNegativo, *cmdCompleto, *cmdSair;
    void Zerar(bool somenteNegativos);
};

// "Processamento": the sold quantity of the period into MEDIA
class TfrmProcessamentoEstoque : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TfrmProcessamentoEstoque(Connection *c = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtDTInicio, *txtDTFinal;
    QPushButton *cmdOK, *cmdFinalizar;
    void cmdOKClick();
};

// "Corrigir Cadastro de Produto"
class TfrmCorrigirEntrada : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TfrmCorrigirEntrada(Connection *c = nullptr, QWidget *parent = nullptr);
    QPushButton *cmdRelacionar;
    void cmdRelacionarClick();
};

// "Atualiza Custo"
class TAtualiza_Custo : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TAtualiza_Custo(Connection *c = nullptr, QWidget *parent = nullptr);
    QPushButton *cmdOK, *cmdSair;
    void cmdOKClick();
};

void RegistrarFerramentasProduto();
#pragma GCC visibility pop
