// The searches of the company register: the companies "EMPRESAS"
// (TPESQUISA_EMPRESA, the active companies only; it also serves the login
// and the company switch), the CNAE codes "PESQUISA CNAE" (TPESQUISA_CNAE)
// and the legal natures "NATUREZA JURIDICA" (TPESQUISA_NATUREZA_JURIDICA).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/search_form.h"

class DBText;

class TPESQUISA_EMPRESA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_EMPRESA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    // the address, district and city of the current row, below the grid
    DBText *lblEndereco;
    DBText *lblBairro;
    DBText *lblCidade;

protected:
    // Esc closes and leaves RetornoPesquisa as it was
    bool FormKeyDown(QKeyEvent *e) override;
};

class TPESQUISA_CNAE : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_CNAE(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPESQUISA_NATUREZA_JURIDICA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_NATUREZA_JURIDICA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};
#pragma GCC visibility pop
