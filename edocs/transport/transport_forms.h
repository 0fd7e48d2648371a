// The vehicles and drivers of the company that the manifests name: the
// registers "Veículo" (TfrmCadVeiculo) and "Motorista" (TfrmCadMotorista)
// and their searches (TPESQUISA_VEICULO, TPESQUISA_MOTORISTA). Codes are the
// company's highest code plus one, taken in the saving transaction; both the
// searches and the printed lists keep to the working company's rows.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

class TPESQUISA_VEICULO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_VEICULO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPESQUISA_MOTORISTA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_MOTORISTA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TfrmCadVeiculo : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadVeiculo(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    // the UF, when given, must be a state's
    bool Validar() override;
    void PrepararListagem(ListagemCadastro &l) override;
};

class TfrmCadMotorista : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadMotorista(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    // the CPF must carry valid check digits
    bool Validar() override;
    void PrepararListagem(ListagemCadastro &l) override;
};

// the four forms in the form catalogue
void RegistrarFormulariosTransporte();
#pragma GCC visibility pop
