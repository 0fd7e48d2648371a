// The import of a chart of accounts from a text file, and its screen.
//
// The file: one account a line (CR LF or LF; a last line without an end is
// read too), fields separated by "|". A line that does not start with "|"
// has field 1 before the first "|"; in a line that starts with "|" the text
// between the first two "|" is skipped and field 1 is the next one. Field 2
// is an integer (checked, not kept), 3 the dotted code CONTA, 4 the name,
// 5 the kind "A" analytic or "S" synthetic; the others are ignored. Blank
// lines are skipped. The text is UTF-8 when it reads as UTF-8, Windows-1252
// otherwise.
//
// The whole file is read and checked before anything is written; then every
// account is written in one transaction: an account the company already has
// (by CONTA) keeps its access code and takes the file's name and kind, active,
// debit and opened today; a new one takes its access code from
// GEN_PLANO_CONTAS, first moved past every code in use. A bad line, a
// database error or a cancel leaves the chart as it was.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/cancellable_import.h"
#include "core/ui/form.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

class Connection;
class QLineEdit;
class QPushButton;

namespace PlanoContas {

struct LinhaImportacao {
    int linha = 0; // line number in the file, from 1
    QString conta;
    QString descricao;
    QString lancto; // the stored mark ("S" analytic, "N" synthetic)
};

struct ArquivoImportacao {
    std::vector<LinhaImportacao> contas;
    QString erro; // empty when every line is good; then nothing is imported
};

// field n (from 1) of a line as the reader numbers them; empty when missing
QString CampoImportacao(const QString &linha, int n);
// the file's lines checked and converted
ArquivoImportacao LerArquivoImportacao(const QByteArray &conteudo);

struct ResultadoImportacao {
    int incluidas = 0;
    int atualizadas = 0;
};

// Called after each account with the count written so far; false cancels
// the import (nothing stays).
using ::ProgressoImportacao;
using ::ImportacaoCancelada;

// Writes the accounts into the company's chart in one transaction; throws
// DbError (or ImportacaoCancelada) with nothing written.
ResultadoImportacao ImportarPlano(Connection &c, int empresa, const std::vector<LinhaImportacao> &contas,
                                  const ProgressoImportacao &progresso = {});

inline const QString AvisoArquivoNaoEncontrado = QStringLiteral("Arquivo Não Encontrado !!!");
inline const QString AvisoImportacaoConcluida = QStringLiteral("Concluído !!!");
inline const QString AvisoArquivoVazio = QStringLiteral("O ARQUIVO NÃO TEM CONTAS A IMPORTAR !!!");
inline const QString AvisoArquivoIlegivel = QStringLiteral("NÃO FOI POSSÍVEL LER O ARQUIVO %1 !!!");
// "%1" the line, "%2" what is wrong with it
inline const QString AvisoLinhaInvalida = QStringLiteral("ARQUIVO INVÁLIDO NA LINHA %1: %2.\rNADA FOI IMPORTADO !!!");
inline const QString AvisoEmpresaInvalida = QStringLiteral("INFORME O CÓDIGO DA EMPRESA !!!");
inline const QString AvisoImportacaoDesfeita = QStringLiteral("A IMPORTAÇÃO FOI DESFEITA; NADA FOI GRAVADO.\r%1");
inline const QString AvisoImportacaoCancelada = QStringLiteral("IMPORTAÇÃO CANCELADA; NADA FOI GRAVADO.");

} // namespace PlanoContas

class TfrmImportar_PlanoContas : public Form
{
    Q_OBJECT
public:
    explicit TfrmImportar_PlanoContas(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *txtEmpresa;
    QLineEdit *txtArquivo;
    QPushButton *btnOK;
    QPushButton *btnSair;

    // the path of the file named in txtArquivo ("c:\..." under the drive-C
    // root of the installation)
    QString CaminhoArquivo() const;
    void Importar();

private:
    Connection &conexao_;
};
#pragma GCC visibility pop
