// The registers behind a service order, each on its dataset of the service
// data module (DMServico) with the register toolbar: services
// (TCADSERVICO), service groups (TCADGRUPO_SERVICO), technicians
// (TCADTECNICO), attendance types (TCADATENDIMENTO) and the customers'
// objects (TCADOBJETO). A new code is the highest of the whole table plus
// one, taken again in the saving transaction (a code another workstation
// took meanwhile is drawn anew); new, alter and delete follow the access
// row of the menu item; a row that an order, a line or a service names is
// not deleted. Services, groups and technicians are one list for every
// company; a technician and an object belong to the company that made them.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class TCADSERVICO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADSERVICO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;
};

class TCADGRUPO_SERVICO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADGRUPO_SERVICO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void AbrirPesquisa() override;
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;
};

class TCADTECNICO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADTECNICO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;
};

class TCADATENDIMENTO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADATENDIMENTO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void AbrirPesquisa() override;
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;
};

class TCADOBJETO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADOBJETO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
    // description, brand and model, in this order
    bool Validar() override;
    // the code of the last object this register saved as new (0: none), for
    // the form that opened it
    int CodigoGravado() const { return codigoGravado_; }

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    void DepoisDeGravar(bool inserindo) override;

private:
    void avisarIdentificacaoRepetida();
    int codigoGravado_ = 0;
};

void RegistrarCadastrosServicos();
#pragma GCC visibility pop
