// The classification registers of products (brand, group, subgroup, sector,
// unit, factory), each on its shared dataset of the main data module, and
// the searches of the eight classification tables (those six, the fiscal
// genres and the company's product types).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

// A classification register: one row of its shared dataset at a time. Its
// rights are those of the product register's menu item, read when it shows,
// whichever form (a search, a report) led to it.
class CadastroClassificacao : public CadastroBase
{
    Q_OBJECT
public:
    CadastroClassificacao(DefinicaoCadastro def, ::Query &consulta, ClientDataSet &dados, QWidget *parent);
    DireitosCadastro direitos() const override;

    // how the listing heads its pages and writes the code
    enum class Cabecalho { Pagina, Folha, FolhaComEmpresa };
    void setCabecalho(Cabecalho c, bool codigoComZeros, const QString &colunas)
    {
        cabecalho_ = c;
        zeros_ = codigoComZeros;
        colunas_ = colunas;
    }

protected:
    // reads the rights (a hidden instance of the launcher reads none)
    void FormShow() override;
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;

private:
    DireitosCadastro direitos_;
    Cabecalho cabecalho_ = Cabecalho::Folha;
    bool zeros_ = false;
    QString colunas_;
};

class TCADMARCA : public CadastroClassificacao
{
    Q_OBJECT
public:
    explicit TCADMARCA(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void NovoRegistro(ClientDataSet &ds) override;
};

class TCADGRUPO : public CadastroClassificacao
{
    Q_OBJECT
public:
    explicit TCADGRUPO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TCADSUBGRUPO : public CadastroClassificacao
{
    Q_OBJECT
public:
    explicit TCADSUBGRUPO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
};

class TCADSETOR : public CadastroClassificacao
{
    Q_OBJECT
public:
    explicit TCADSETOR(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
};

class TCADMEDIDA : public CadastroClassificacao
{
    Q_OBJECT
public:
    explicit TCADMEDIDA(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void NovoRegistro(ClientDataSet &ds) override;
    bool Validar() override;
};

class TCADFabrica : public CadastroClassificacao
{
    Q_OBJECT
public:
    explicit TCADFabrica(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

// ---- searches

class TPESQUISA_MARCA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_MARCA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPESQUISA_GRUPO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_GRUPO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

// F5 lists every subgroup whatever the box holds
class TPESQUISA_SUBGRUPO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_SUBGRUPO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

class TPESQUISA_SETOR : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_SETOR(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPESQUISA_MEDIDA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_MEDIDA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

// Enter in the search box runs the search as F5 does
class TPESQUISA_GENERO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_GENERO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

// the working company's product types; F5 filters them by description
class TPESQUISA_TIPO_PRODUTO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_TIPO_PRODUTO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPESQUISA_FABRICA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_FABRICA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

// the unit's check: the factor, rounded to a whole number, must not be 0
bool FatorConversaoValido(double fator);
#pragma GCC visibility pop
