// The codes an invoice refers to: the fiscal document models (MODELO, whose
// internal CODIGO 36 is the NF-e, model 55), the series (SERIE) and the
// fiscal messages (MENSAGEM, texts printed in an invoice's fiscal
// information). Each has its register and its search; the model and series
// registers print a listing of code and description.
//
// A caller picks a code with
//     const QString codigo = AbrirPesquisa("TPESQUISA_MODELO");
//     if (!codigo.isEmpty()) ...MODELO = codigo
// (empty when the user left with Esc).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

class QPlainTextEdit;

// "MODELOS": every model in model-number order; typing in "Pesquisa" moves
// to the first whose description begins with the text; F5 reads the list
// again. Answers CODIGO.
class TPESQUISA_MODELO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_MODELO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

// "SERIE": every series in series order, with "Cadastrar" opening the
// series register. Answers SERIE.
class TPESQUISA_SERIE : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_SERIE(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

// "PESQUISA MENSAGEM FISCAL": every message by its code, the text of the
// current one shown below the grid (memTexto). Answers MENSAGEM.
class TPESQUISA_MENSAGEM : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_MENSAGEM(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    QPlainTextEdit *memTexto = nullptr;
};

// "MANUTENÇÃO DE MODELOS": the model number and its description; a new
// model takes the highest CODIGO + 1, drawn again inside the saving
// transaction (shown read-only in "Código").
class TCADMODELO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADMODELO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    // "LISTAGEM DE MODELOS FISCAIS": the model number right-aligned in 3
    void PrepararListagem(ListagemCadastro &l) override;
};

// "MANUTENÇÃO SÉRIE": the series, typed, and its description.
class TCADSERIE : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADSERIE(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    // "LISTAGEM DE SERIES"
    void PrepararListagem(ListagemCadastro &l) override;
};

// "MANUTENÇÃO MENSAGENS FISCAIS": a new message takes the highest code + 1
// (Ultimo) and starts on "Texto"; F1 in "Mensagem" opens the message search
// and shows the pick. No listing, no Enter navigation; Esc closes the form
// unless the cursor is in "Texto".
class TCADMENSAGENS : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADMENSAGENS(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

void RegistrarModelosSeriesMensagens();
#pragma GCC visibility pop
