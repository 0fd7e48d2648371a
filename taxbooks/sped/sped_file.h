// What the two federal bookkeeping writers (SPED Fiscal and EFD
// Contribuições) share: the file written under a temporary name and renamed
// when whole, in ISO 8859-1 with CR LF; the counters of the block engine;
// the block openers and closers; block 9 and the 9999 line; and the base of
// their record objects, each a table on the delimited record layer whose
// Gravar writes one counted line.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/delimited_record.h"
#include "taxbooks/sped/sped_blocks.h"

#include <QString>

#include <QDate>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Sped {

class Arquivo
{
public:
    Arquivo(const Familia &familia, QString nome);
    virtual ~Arquivo();
    Arquivo(const Arquivo &) = delete;
    Arquivo &operator=(const Arquivo &) = delete;

    // one record line, counted under its register; a refused value names
    // the register, the line of the file and the field
    void gravar(const RegistroDelimitado::Registro &registro, const RegistroDelimitado::Linha &linha);

    bool aberto() const { return arquivo_ != nullptr; }
    // the layout version the records are written in (0000 COD_VER); 0 for
    // the newest the tables know. Set before the record objects are made.
    int versao() const { return versao_; }
    void definirVersao(int versao) { versao_ = versao; }
    int contador(const QString &codigo) const { return blocos_.contador(codigo); }
    int totalBloco(const QString &fechamento) const { return blocos_.totalBloco(fechamento); }
    // the lines written so far (after the 9999 line, the file's whole count)
    int totalArquivo() const { return blocos_.totalArquivo(); }

protected:
    // a new file at `caminho` with every counter at zero; the file of that
    // name is replaced only when the new one is finished
    void abrir(const QString &caminho);
    void abrirBloco(const char *codigo, const QString &indicador);
    void fecharBloco(const char *fechamento);
    void registro9900(const QString &codigo, int contagem);
    // 9001 (once), the 9900 lines and 9990
    void escreverBloco9();
    // the 9999 line; the file takes its name
    void terminar();

private:
    void linha(const QString &codigo, const QString &texto);
    RegistroFixo::ArquivoSaida &saida();

    QString nome_; // for messages: "SPED Fiscal", "EFD Contribuições"
    int versao_ = 0;
    Blocos blocos_;
    std::unique_ptr<RegistroFixo::ArquivoSaida> arquivo_;
};

// The table of a register among a file's tables (the first of its code: the
// whole table, its other shapes after it); std::logic_error naming the file
// for a register it does not write.
const RegistroDelimitado::Registro &TabelaDoRegistro(const std::deque<RegistroDelimitado::Registro> &tabelas,
                                                     const char *codigo, const char *arquivo);

// A layout version and the first day of the periods it is declared for.
struct VersaoLeiaute {
    QDate desde;
    int versao;
};
// The version of a period: the last of `versoes` (in date order) whose first
// day is not after the period's first day; the first one for an older period.
int VersaoDoPeriodo(const std::vector<VersaoLeiaute> &versoes, const QDate &inicio);

// A field a later layout version brought into a register: lines of older
// versions are written without it.
struct CampoDesde {
    const char *registro;
    const char *campo;
    int desde;
};

// The tables of a file's registers, each in its newest shape, and what each
// version left out: Tabela gives the shape of a version (the newest table
// itself when the version has every field). The values of a line are always
// those of the newest table, so one record object writes any version.
class TabelasPorVersao
{
public:
    std::deque<RegistroDelimitado::Registro> registros;
    std::vector<CampoDesde> camposDesde;

    const RegistroDelimitado::Registro &tabela(const char *codigo, int versao, const char *arquivo) const;

private:
    mutable std::mutex mutex_;
    mutable std::deque<RegistroDelimitado::Registro> formas_;
    mutable std::map<std::pair<std::string, int>, const RegistroDelimitado::Registro *> porVersao_;
};

// A record object: the values of its line, kept from line to line until set
// again, and Gravar.
class Registro
{
public:
    virtual ~Registro() = default;

    template <class T> Registro &set(const char *campo, const T &valor)
    {
        linha_.set(campo, valor);
        return *this;
    }
    const RegistroDelimitado::Linha &valores() const { return linha_; }

    virtual void Gravar() { arquivo_.gravar(tabela_, linha_); }

protected:
    Registro(Arquivo &arquivo, const RegistroDelimitado::Registro &tabela)
        : arquivo_(arquivo), tabela_(tabela), linha_(tabela.nova())
    {
    }
    Arquivo &arquivo_;
    const RegistroDelimitado::Registro &tabela_;
    RegistroDelimitado::Linha linha_;
};

} // namespace Sped
#pragma GCC visibility pop
