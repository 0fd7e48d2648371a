// The printing plant's six small registers and their searches, on the
// datasets of DMGrafica:
//   TCADCORES "MANUTENÇÃO DE CORES" / TPESQUISA_CORES "CORES" (COR)
//   TCADCONFERENTE / TPESQUISA_CONFERENTE (CONFERENTE)
//   TCADREBOBINADOR / TPESQUISA_REBOBINADOR (REBOBINADOR)
//   TCADIMPRESSOR / TPESQUISA_IMPRESSOR (IMPRESSOR)
//   TCADMAQUINA_GRAFICA / TPESQUISA_MAQUINA_GRAFICA (MAQUINA_GRAFICA)
//   TCADEMBALADOR / TPESQUISA_EMBALADOR (EMBALADOR)
// Rows of every company are numbered, searched and listed together: a new
// code is the table's highest plus one, taken in the saving transaction;
// a new row takes the working company (colours have none). The rewinder,
// press-operator and machine searches show their count as they open, the
// others after F5; Enter picks in all six.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

struct MembroGrafica;

class CadastroGrafica : public CadastroBase
{
    Q_OBJECT
public:
    CadastroGrafica(const MembroGrafica &membro, QWidget *parent);
    static DefinicaoCadastro definicao(const MembroGrafica &membro);

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    void PrepararListagem(ListagemCadastro &l) override;

private:
    const MembroGrafica &membro_;
};

class PesquisaGrafica : public PesquisaBase
{
    Q_OBJECT
public:
    PesquisaGrafica(const MembroGrafica &membro, QWidget *parent);
    static DefinicaoPesquisa definicao(const MembroGrafica &membro);

protected:
    void FormShow() override;

private:
    const MembroGrafica &membro_;
};

#define ERP_MEMBRO_GRAFICA(cadastro, pesquisa)                                                                         \
    class cadastro : public CadastroGrafica                                                                            \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit cadastro(QWidget *parent = nullptr);                                                                  \
    };                                                                                                                 \
    class pesquisa : public PesquisaGrafica                                                                            \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit pesquisa(QWidget *parent = nullptr);                                                                  \
    };

ERP_MEMBRO_GRAFICA(TCADCORES, TPESQUISA_CORES)
ERP_MEMBRO_GRAFICA(TCADCONFERENTE, TPESQUISA_CONFERENTE)
ERP_MEMBRO_GRAFICA(TCADREBOBINADOR, TPESQUISA_REBOBINADOR)
ERP_MEMBRO_GRAFICA(TCADIMPRESSOR, TPESQUISA_IMPRESSOR)
ERP_MEMBRO_GRAFICA(TCADMAQUINA_GRAFICA, TPESQUISA_MAQUINA_GRAFICA)
ERP_MEMBRO_GRAFICA(TCADEMBALADOR, TPESQUISA_EMBALADOR)

#undef ERP_MEMBRO_GRAFICA

// the twelve forms in the catalogue
void RegistrarCadastrosGrafica();
#pragma GCC visibility pop
