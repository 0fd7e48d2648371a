// The bulk settings of an inbound invoice's items: CFOP, ICMS situation,
// ICMS rate and base on every item of one invoice, and the tax group and
// product type of every product it lists. Each is one transaction on the
// working company's rows only (the invoice's number with its company), and
// answers how many rows it changed: 0 tells the user that nothing changed.
//
// The two dialogs (TfrmEntradaCFOP "Atualizar Lançamento", TfrmEntradaGT
// "Grupo Tributação") look each code up on Enter and again at the button,
// where a code that is not found stops with nothing written.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QString>

class Connection;
class QComboBox;
class QLabel;
class QLineEdit;

struct TributacaoItens {
    int numero = 0;
    int cfop = 0, cst = 0, aliquota = 0;
    QString base; // "SIM": each item's VALOR x QTD; "NÃO": 0
};
// the items updated (their ICMS rate the percentage of the rate code)
int AtualizarTributacaoItens(Connection &c, int empresa, const TributacaoItens &t);

// the product rows updated, one per line of the invoice (a product on three
// lines is updated three times with the same values)
int AtualizarGrupoProdutos(Connection &c, int empresa, int numero, int grupo, int tipo);

// a code field of the dialogs with the panel of what it finds
struct CampoCodigo {
    QLineEdit *edit = nullptr;
    QLabel *painel = nullptr;
    const char *sql = nullptr;       // the description by the code (and company where it has one)
    bool porEmpresa = false;
    const char *pesquisa = nullptr;  // the search form of F1
    QString naoEncontrado;           // the box on Enter
    QString naoEncontradoAoGravar;   // the box at the button (empty: the same)
    bool informacao = false;         // told as information, not a warning
};

class DialogoItensEntrada : public Form
{
    Q_OBJECT
public:
    QLineEdit *txtNumero = nullptr;

protected:
    DialogoItensEntrada(const QString &titulo, Connection *conexao, QWidget *parent);
    CampoCodigo &adicionarCodigo(const char *nome, const char *rotulo, const char *inicial, CampoCodigo c);
    // looks the code up and shows what it finds; false (told, focus back) when not found
    bool procurar(CampoCodigo &c, bool aoGravar);
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    Connection &conexao() const { return *conn_; }
    class QFormLayout *campos_ = nullptr;
    std::vector<std::unique_ptr<CampoCodigo>> codigos_;

private:
    Connection *conn_;
};

class TfrmEntradaCFOP : public DialogoItensEntrada
{
    Q_OBJECT
public:
    explicit TfrmEntradaCFOP(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QComboBox *cbBase = nullptr;
    void Confirmar();
};

class TfrmEntradaGT : public DialogoItensEntrada
{
    Q_OBJECT
public:
    explicit TfrmEntradaGT(Connection *conexao = nullptr, QWidget *parent = nullptr);
    void OK();
};

void RegistrarFormulariosItensEntrada();
#pragma GCC visibility pop
