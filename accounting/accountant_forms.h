// The people the statutory books name, kept in tables shared by every
// company: the accountant ("MANUTENÇÃO CONTADOR", TCADCONTADOR, search
// TPESQUISA_CONTADOR) and the company's legal responsible ("MANUTENÇÃO
// RESPONSÁVEL LEGAL", TCADResponsavel, search TPESQUISA_RESPONSAVEL).
// Each register opens on the working company's own person.
#pragma once
#pragma GCC visibility push(default)

#include "registers_base.h"

class QPushButton;

class TPESQUISA_CONTADOR : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_CONTADOR(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPESQUISA_RESPONSAVEL : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_RESPONSAVEL(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

// a register of a person of the books: the city's name and state beside
// its code, F1 on the code and the city, the postal service's page
class CadastroPessoaContabil : public CadastroContabil
{
    Q_OBJECT
public:
    QPushButton *cmdCorreios;

protected:
    CadastroPessoaContabil(DefinicaoCadastro def, const QString &colunaCidade, const QString &pesquisa,
                           QWidget *parent);
    void FormShow() override;
    // the company that created the row
    void NovoRegistro(ClientDataSet &dados) override;
    // the person of the working company the register opens on
    virtual int codigoInicial() const = 0;
};

class TCADCONTADOR : public CadastroPessoaContabil
{
    Q_OBJECT
public:
    explicit TCADCONTADOR(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    // saving needs the right to alter of the module
    bool Validar() override;
    int codigoInicial() const override;
};

class TCADResponsavel : public CadastroPessoaContabil
{
    Q_OBJECT
public:
    explicit TCADResponsavel(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    int codigoInicial() const override;
};
#pragma GCC visibility pop
