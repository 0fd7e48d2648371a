// The commission settings: the wholesale commission of the products of a
// brand, of a group (both in every company) or of the working company; the
// commission of a salesperson's orders in a period; and the commissions and
// maximum discounts of a group of the working company.
#pragma once
#pragma GCC visibility push(default)

#include "products/tools/tool_form.h"

class QLineEdit;
class QPushButton;

// "Comissao": brand or group, and the commission
class ComissaoPorCodigo : public FormFerramenta
{
    Q_OBJECT
public:
    CampoComPainel *codigoCampo;
    QLineEdit *txtComissao;
    QPushButton *cmdok, *cmdFechar;
    void cmdokClick();

protected:
    ComissaoPorCodigo(const char *classe, const DefinicaoCodigo &def, bool marca, Connection *c, QWidget *parent);

private:
    bool marca_;
};

class TFrmComissaoMarca : public ComissaoPorCodigo
{
    Q_OBJECT
public:
    explicit TFrmComissaoMarca(Connection *c = nullptr, QWidget *parent = nullptr);
};

class TFrmComissaoGrupo : public ComissaoPorCodigo
{
    Q_OBJECT
public:
    explicit TFrmComissaoGrupo(Connection *c = nullptr, QWidget *parent = nullptr);
};

// "Comissão de Produtos": every product of the working company
class TFrmComissaoProdutos : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TFrmComissaoProdutos(Connection *c = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtComissao;
    QPushButton *cmdok, *cmdFechar;
    void cmdokClick();
};

// "Ajuste de Comissão": the orders of a salesperson in a period
class TfrmAjusteComissao : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TfrmAjusteComissao(Connection *c = nullptr, QWidget *parent = nullptr);
    CampoComPainel *vendedor;
    QLineEdit *txtDTInicio, *txtDTFinal, *txtComissao;
    QPushButton *cmdOK, *cmdSair;
    void cmdOKClick();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

// "Ajuste Comissão": commissions and maximum discounts of a group
class TfrmAjusteComissaoGrupo : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TfrmAjusteComissaoGrupo(Connection *c = nullptr, QWidget *parent = nullptr);
    CampoComPainel *grupo;
    QLineEdit *txtComissaoAtacado, *txtDescontoAtacado, *txtComissaoVarejo, *txtDescontoVarejo;
    QPushButton *cmdOK, *cmdSair;
    void cmdOKClick();
};

void RegistrarFormulariosComissao();
#pragma GCC visibility pop
