# bash completion for quellar-cli: its commands, its options and their values, the axes and
# phases of `coil`, and setup files (*.pwm) for `upload` and `figures`.

# The LPT list's standard indexes and addresses, and the addresses of the ports the kernel knows.
_quellar_cli_lpt_values() {
    local values="0 1 2 0x378 0x278 0x3BC" file base
    for file in /proc/sys/dev/parport/parport*/base-addr; do
        [[ -r $file ]] || continue
        read -r base _ <"$file" && [[ $base =~ ^[0-9]+$ ]] && values+=" $(printf '0x%X' "$base")"
    done
    printf '%s\n' "$values"
}

# --port: the back-ends; after "ppdev:" the kernel's parport devices, after "record:" a file.
_quellar_cli_port() {
    local cur=$1 device
    case $cur in
        ppdev:*)
            local devices=""
            for device in /dev/parport*; do
                [[ -e $device ]] && devices+=" ppdev:$device"
            done
            COMPREPLY=($(compgen -W "$devices" -- "$cur"))
            ;;
        record:*)
            local file
            COMPREPLY=()
            while IFS= read -r file; do
                [[ -d $file ]] && file+=/
                COMPREPLY+=("record:$file")
            done < <(compgen -f -- "${cur#record:}")
            compopt -o nospace
            ;;
        *)
            COMPREPLY=($(compgen -W 'auto sim ppdev ppdev: direct record:' -- "$cur"))
            [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *: ]] && compopt -o nospace
            ;;
    esac
    __ltrim_colon_completions "$cur"
}

_quellar_cli() {
    local cur prev words cword split
    _init_completion -s -n : || return

    case $prev in
        --pcb)
            COMPREPLY=($(compgen -W '32 40' -- "$cur"))
            return
            ;;
        --lang)
            COMPREPLY=($(compgen -W 'hu en' -- "$cur"))
            return
            ;;
        --lpt)
            COMPREPLY=($(compgen -W "$(_quellar_cli_lpt_values)" -- "$cur"))
            return
            ;;
        --port)
            _quellar_cli_port "$cur"
            return
            ;;
        --vcd)
            _filedir
            return
            ;;
        --root)
            _filedir -d
            return
            ;;
        --seconds | --load)
            # A number of the operator's choosing.
            return
            ;;
    esac
    $split && return

    # The command, and how many of its arguments stand before the word: the options and their
    # values may stand anywhere.
    local i command="" arguments=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --lpt | --pcb | --port | --vcd | --lang | --root | --seconds | --load) ((i++)) ;;
            -*) ;;
            *) if [[ -z $command ]]; then command=${words[i]}; else ((arguments++)); fi ;;
        esac
    done

    if [[ $cur == -* ]]; then
        local options='-h --help --lpt --pcb --port --vcd --lang'
        [[ -z $command ]] && options+=' --version'
        [[ $command == timing ]] && options+=' --seconds --load'
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $command in
        "")
            COMPREPLY=($(compgen -W 'upload coil off figures ports timing' -- "$cur"))
            ;;
        upload | figures)
            ((arguments == 0)) && _filedir pwm
            ;;
        coil)
            case $arguments in
                0) COMPREPLY=($(compgen -W 'X Y Z' -- "${cur^^}")) ;;
                1) COMPREPLY=($(compgen -W 'L1 L2 L3 L4 off' -- "$cur")) ;;
            esac
            ;;
    esac
} && complete -F _quellar_cli quellar-cli
