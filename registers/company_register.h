// The company register "Empresa" (TCADEMPRESA): the company's identity, tax
// regime and Simples Nacional band, e-mail and electronic-document settings,
// module switches and the accounts of the outside servers, on the shared
// company dataset VIVudorov->EMPRESA.
//
// It opens on the working company's row and, when it closes, leaves the
// working company's row in the shared dataset again. The passwords and the
// NFC-e security code are typed into plain edits that never show what is
// stored and are kept sealed under the installation key; an edit left empty
// keeps the stored value. The toolbar has no search (F1 in the code opens
// the company search) and prints the "FICHA CADASTRAL" instead of a listing.
// A company is removed only while no table holds rows of it.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/report/text_report.h"

class DBComboBox;
class DBGrid;

class TCADEMPRESA : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADEMPRESA(QWidget *parent = nullptr);
    ~TCADEMPRESA() override;
    static DefinicaoCadastro definicao();

    // the Simples Nacional bands of the company's activity: TDMSimples.TABELA
    // (made when missing), which the band register opened by Enter in the
    // grid edits on the band picked
    ClientDataSet &Simples();
    DataSource *DS_SIMPLES;
    DBGrid *dbgSimples;

    // the report component of the sheet (the last one printed stays readable)
    TextReport RELATORIO;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;

    void NovoRegistro(ClientDataSet &dados) override;
    bool Validar() override;
    // the working company saved: what was read of it at the login read again
    void DepoisDeGravar(bool inserindo) override;
    void Excluir(ClientDataSet &dados) override;
    // Tag 8: the sheet of the company on show
    void Listagem() override;

private:
    // the bands of the activity (its first two characters; 1 when none),
    // positioned on the company's band; `avisar`: says so when it is missing
    void carregarSimples(const QString &atividade, bool avisar);
    QString atividadeAtual();
    bool posicionarSimples();
    // Enter in "Aliquota Simples": the ICMS credit rate of the company's band
    // into INDICE_SIMPLES (saved with the company)
    void calcularAliquotaSimples();
    bool conferirCidade();
    // F1 in a code field: the search of its table
    bool pesquisar(QWidget *foco);
};
#pragma GCC visibility pop
